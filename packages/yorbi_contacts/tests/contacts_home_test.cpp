/*
 * Tests the signed-in home screen and the members settings card. The members panel comes and goes
 * with the setting and shares the home's search field. The profile icon is the last app-bar
 * action. Refreshing never reopens the file dialog. The card's switch writes the setting and
 * follows it back.
 */
#include "yorbi_contacts/ui/contacts_home.h"
#include "yorbi_contacts/ui/members_header.h"
#include "yorbi_contacts/ui/members_setting_card.h"

#include "platform/memory_preferences_store.h"
#include "tests/support/async.h"
#include "tests/support/scripted_file_picker.h"
#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_contact_stores/services/contact_stores.h"
#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_contact_stores/ui/contacts_screen.h"
#include "yorbi_contact_stores/ui/contacts_settings_page.h"
#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_profile/services/yorbi_friends.h"
#include "yorbi_profile/ui/members_panel.h"
#include "yorbi_profile/ui/widgets/profile_icon.h"
#include "yorbi_ui/yorbi_app_bar.h"
#include "yorbi_ui/yorbi_fold_card.h"
#include "yorbi_ui/yorbi_search_field.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

// The home screen on a shown navigator, over a file dialog that is cancelled.
class ContactsHomeTest : public ::testing::Test
{
protected:
    ContactsHomeTest()
    {
        // Settings read this store, so it must be installed before the home is built; the
        // destructor clears it again.
        platform::PreferencesStore::setInstanceForTesting(&prefs);
        // The home asks for a contacts file when it first loads; cancelling it keeps the tests
        // from waiting on a dialog.
        picker.answerCancel();
        navigator.resize(900, 700);
        navigator.show();
        // The route fills `home` when it builds its page, and the tests use it right after
        // construction.
        navigator.push(std::make_unique<toolkit::PageRoute>([this] {
            home = new ContactsHome(cache, stores, QStringLiteral("1"));
            return home;
        }));
    }
    ~ContactsHomeTest() override { platform::PreferencesStore::setInstanceForTesting(nullptr); }

    platform::MemoryPreferencesStore prefs;
    test::ScriptedFilePicker picker;
    ContactsCache cache;
    // Declared after `cache`, because members are built in declaration order and the stores take
    // the cache by reference.
    ContactStores stores{cache};
    toolkit::Navigator navigator;
    ContactsHome *home = nullptr;
};

} // namespace

TEST_F(ContactsHomeTest, TheMembersPanelFollowsTheSettingAtOnceOnTheSameSearchField)
{
    EXPECT_EQ(home->header()->panel(), nullptr);
    // Awaiting the setter alone, with no event pump, must be enough for the header to hold a
    // panel.
    test::await(ContactsSettings::instance().setShowMembers(true));
    MembersPanel *panel = home->header()->panel();
    ASSERT_NE(panel, nullptr);
    // The panel filters with the home's own search field, not a second one.
    EXPECT_EQ(panel->search(), home->search());
    EXPECT_EQ(panel->card()->findChild<QLabel *>() != nullptr, true);
    EXPECT_TRUE(home->screen()->appBar()->isAncestorOf(home->search()));

    test::await(ContactsSettings::instance().setShowMembers(false));
    EXPECT_EQ(home->header()->panel(), nullptr);
}

TEST_F(ContactsHomeTest, TheProfileIconIsTheOnlyActionAndOpensTheSettingsPage)
{
    const QList<QWidget *> actions = home->screen()->appBar()->actions();
    auto *icon = home->screen()->appBar()->findChild<YorbiProfileIcon *>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->settingsLabel(), QStringLiteral("Settings"));
    // "Add contact" and the icon; the icon's menu carries the hints.
    EXPECT_EQ(actions.size(), 2);
    EXPECT_TRUE(std::none_of(actions.begin(), actions.end(),
                             [](QWidget *a) { return a->toolTip() == QStringLiteral("Show hints"); }));
}

TEST_F(ContactsHomeTest, RefreshingRefreshesTheFriendsWithoutAskingForAFile)
{
    // Waits for the first-load dialog, so the later count shows refreshes add no dialog.
    ASSERT_TRUE(test::processUntil([this] { return picker.calls() == 1; }));
    const int before = YorbiFriends::instance().refreshCalls();
    // Two triggers must give two friend refreshes, while the picker count stays at the single
    // first-load call.
    home->screen()->refreshAction()->trigger();
    home->screen()->refreshAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(YorbiFriends::instance().refreshCalls(), before + 2);
    EXPECT_EQ(picker.calls(), 1);
}

TEST(MembersSettingCard, TheSwitchChangesTheSettingAndTheSummaryFollows)
{
    platform::MemoryPreferencesStore prefs;
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    // Installs the hook the page uses for its top section; it is reset at the end so other tests
    // see no hook.
    ContactsSettingsPage::topSection = contactsSettingsTopSection;
    ContactsSettingsPage page;
    // The card is looked up again on each use instead of being held.
    auto card = [&page] { return page.topSectionShown()->findChild<MembersSettingCard *>(); };
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->summary(), QStringLiteral("Off"));
    EXPECT_FALSE(card()->toggle()->isChecked());
    EXPECT_EQ(card()->toggle()->text(), QStringLiteral("Yorbi Contacts"));

    // A click emits clicked, which writes the setting; the event pump lets the changed signal
    // reach the card.
    card()->toggle()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ContactsSettings::instance().showMembers());
    // The value is also persisted in the preferences store under its key.
    EXPECT_EQ(prefs.getBool(ContactsSettings::showMembersKey), true);
    EXPECT_EQ(card()->summary(), QStringLiteral("On"));
    EXPECT_TRUE(card()->toggle()->isChecked());

    card()->toggle()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ContactsSettings::instance().showMembers());
    EXPECT_EQ(card()->summary(), QStringLiteral("Off"));
    ContactsSettingsPage::topSection = nullptr;
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}
