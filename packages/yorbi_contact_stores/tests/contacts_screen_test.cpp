/*
 * Tests the contacts screen: its app bar, reloading on F5, on the refresh action and on returning
 * to the front, new-contact number detection, and list filtering and sorting. They also cover
 * recovery after a cancelled pick. Most tests use the shared screen fixture. A derived fixture
 * seeds two contacts so the list fills. Two tests build a bare screen without a navigator and set
 * and clear the preferences store by hand. Comparing `sourceReads` with `reloads` shows that the
 * screen itself reads contacts only on its first pick and on Try again; otherwise it leaves
 * reloading to the callback.
 */
#include "contacts_screen_fixture.h"

#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_device_contacts/contacts_list_model.h"
#include "yorbi_device_contacts/contacts_list_view.h"
#include "yorbi_device_contacts/device_contacts_list.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include "tests/support/async.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace yorbi;
using platform::AppLifecycle;
using test::ContactsScreenTest;

namespace {

// First-name and last-name orders differ here: Ann before Bo by first name, Abel before Zed by
// last name. Both numbers contain "555000".
QList<RawContact> annZedAndBoAbel()
{
    return {{QStringLiteral("1"), QStringLiteral("Ann Zed"), {QStringLiteral("+15550001111")}},
            {QStringLiteral("2"), QStringLiteral("Bo Abel"), {QStringLiteral("+15550002222")}}};
}

class ContactsScreenWithContactsTest : public ContactsScreenTest
{
public:
    ContactsScreenWithContactsTest()
        : ContactsScreenTest(annZedAndBoAbel())
    {
    }

    QStringList shownNames() const
    {
        QStringList names;
        for (const ContactEntry &entry : screen->contactsList()->shownContacts())
            names.append(entry.name);
        return names;
    }
    // The pick is a coroutine, so the list fills only after events run. Callers wrap this in
    // ASSERT, so a list that never fills ends the test.
    bool waitForContacts() const
    {
        return test::processUntil([this] { return !screen->contactsList()->shownContacts().isEmpty(); });
    }
};

} // namespace

TEST_F(ContactsScreenTest, TheAppBarHasTheSearchFieldAddContactTheCallersActionsAndTheContactsTab)
{
    auto *bar = screen->appBar();
    EXPECT_EQ(bar->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Contacts"));
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Search contacts"));
    EXPECT_TRUE(bar->isAncestorOf(search));
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().first()->toolTip(), QStringLiteral("Add contact"));
    // The tab bar lives inside the app bar, with the Contacts tab selected on the screen itself.
    EXPECT_EQ(bar->findChild<ContactsTabBar *>()->selected(), ContactsTab::contacts);
    // The caller's header ends up inside the screen; a later test shows it sits inside the
    // contacts list.
    EXPECT_TRUE(screen->isAncestorOf(header));
}

TEST(ContactsScreenActions, TheCallersActionsFollowAddContactInTheirOrder)
{
    platform::MemoryPreferencesStore prefs;
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    ContactsCache cache;
    ContactStores stores(cache);
    auto *first = new QWidget;
    auto *second = new QWidget;
    YorbiContactsScreen screen(cache, stores, QStringLiteral("contacts.home"), QStringLiteral("1"),
                               new YorbiSearchField(QString()), nullptr, {first, second}, [] {});
    const QList<QWidget *> actions = screen.appBar()->actions();
    // If no action has the "Add contact" tooltip, `add` equals the list size, and the next check
    // fails.
    const qsizetype add = std::find_if(actions.begin(), actions.end(),
                                       [](QWidget *a) { return a->toolTip() == QStringLiteral("Add contact"); })
                          - actions.begin();
    EXPECT_LT(add, actions.indexOf(first));
    EXPECT_LT(actions.indexOf(first), actions.indexOf(second));
    // Reached even after a failed EXPECT, since EXPECT does not return, so the store is always
    // cleared.
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}

TEST_F(ContactsScreenTest, RefreshingCallsTheReloadCallbackEachTime)
{
    // The window must be active for the key click to reach the focused search field. Counting from
    // `before` ignores any reload during setup.
    navigator.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    const int before = reloads;
    search->setFocus();
    QTest::keyClick(search, Qt::Key_F5);
    EXPECT_EQ(reloads, before + 1);
    screen->refreshAction()->trigger();
    EXPECT_EQ(reloads, before + 2);
}

TEST_F(ContactsScreenTest, ComingBackToTheFrontCallsTheReloadCallback)
{
    // Leaving states never reload. Each Resumed that follows a leaving state reloads once: two
    // returns give 2.
    AppLifecycle &lifecycle = AppLifecycle::instance();
    lifecycle.report(AppLifecycle::State::Inactive);
    lifecycle.report(AppLifecycle::State::Hidden);
    lifecycle.report(AppLifecycle::State::Paused);
    EXPECT_EQ(reloads, 0);
    lifecycle.report(AppLifecycle::State::Resumed);
    EXPECT_EQ(reloads, 1);
    lifecycle.report(AppLifecycle::State::Inactive);
    lifecycle.report(AppLifecycle::State::Resumed);
    EXPECT_EQ(reloads, 2);
}

TEST(ContactsScreenLifecycle, TheFirstReportOfTheRunIsNoReturnToTheFront)
{
    platform::MemoryPreferencesStore prefs;
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    ContactsCache cache;
    ContactStores stores(cache);
    int reloads = 0;
    {
        // The screen is scoped to this block, so its destructor runs before the final reports.
        YorbiContactsScreen screen(cache, stores, QStringLiteral("contacts.home"), QStringLiteral("1"),
                                   new YorbiSearchField(QString()), nullptr, {}, [&] { ++reloads; });
        // Resumed as the first report after the screen is built does not count as a return; only
        // the Inactive→Resumed pair does.
        AppLifecycle::instance().report(AppLifecycle::State::Resumed);
        EXPECT_EQ(reloads, 0);
        AppLifecycle::instance().report(AppLifecycle::State::Inactive);
        AppLifecycle::instance().report(AppLifecycle::State::Resumed);
        EXPECT_EQ(reloads, 1);
    }
    // A closed screen listens no more.
    AppLifecycle::instance().report(AppLifecycle::State::Inactive);
    AppLifecycle::instance().report(AppLifecycle::State::Resumed);
    EXPECT_EQ(reloads, 1);
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}

TEST(ContactsScreenNewContact, ASearchTextThatLooksLikeANumberIsTheNumber)
{
    struct Case
    {
        QString search;
        QString name;
        std::optional<QString> number;
    };
    const QList<Case> cases{
        {QStringLiteral("  +1 (555) 010-0199 "), QString(), QStringLiteral("+1 (555) 010-0199")},
        {QStringLiteral("555010"), QString(), QStringLiteral("555010")},
        {QStringLiteral("55501"), QStringLiteral("55501"), std::nullopt},
        {QStringLiteral("555"), QStringLiteral("555"), std::nullopt},
        {QStringLiteral("+"), QStringLiteral("+"), std::nullopt},
        {QStringLiteral(" Ann Lee "), QStringLiteral("Ann Lee"), std::nullopt},
        {QStringLiteral("555 0100 x12"), QStringLiteral("555 0100 x12"), std::nullopt},
        {QString(), QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        // Trims the text. Text of digits with +, spaces, parentheses and dashes becomes the
        // number, keeping its inner formatting, and the name stays empty. The cases put the digit
        // threshold between five ("55501" stays a name) and six ("555010" is a number). A lone
        // "+", letters ("x12") or empty text give no number.
        const auto fields = YorbiContactsScreen::newContactFields(c.search);
        EXPECT_EQ(fields.name, c.name) << c.search.toStdString();
        EXPECT_EQ(fields.number, c.number) << c.search.toStdString();
    }
}

TEST_F(ContactsScreenWithContactsTest, TheListShowsTheCallersHeaderFirstAndRefreshingReadsNoContacts)
{
    // Waiting first matters: the header row and fold key are checked only once the picked contacts
    // are shown.
    ASSERT_TRUE(waitForContacts());
    DeviceContactsList *list = screen->contactsList();
    EXPECT_TRUE(screen->isAncestorOf(list));
    const auto *model = static_cast<const ContactsListModel *>(list->view()->model());
    EXPECT_EQ(model->kindAt(0), ContactsListModel::Kind::CallerHeader);
    EXPECT_TRUE(list->isAncestorOf(header));
    // The fold key is the screen key given to the constructor plus ".others".
    EXPECT_EQ(list->sectionFoldKey(), QStringLiteral("contacts.home.others"));
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Ann Zed"), QStringLiteral("Bo Abel")}));

    screen->refreshAction()->trigger();
    AppLifecycle::instance().report(AppLifecycle::State::Inactive);
    AppLifecycle::instance().report(AppLifecycle::State::Resumed);
    // Lets queued work run before counting. Two reloads but still one source read shows that
    // neither path re-picks contacts.
    QCoreApplication::processEvents();
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(sourceReads, 1);
}

TEST_F(ContactsScreenWithContactsTest, TheSearchFieldFiltersTheList)
{
    ASSERT_TRUE(waitForContacts());
    // Matching ignores case on names: "abel" finds "Bo Abel". It also matches numbers: "555000" is
    // in both, so both stay. No waiting is needed after setText.
    search->setText(QStringLiteral("abel"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Bo Abel")});
    search->setText(QStringLiteral("555000"));
    EXPECT_EQ(shownNames().size(), 2);
}

TEST_F(ContactsScreenWithContactsTest, AChangedSortReordersTheListWithoutReadingAgainAndKeepsTheHeader)
{
    ASSERT_TRUE(waitForContacts());
    // Both setters go through the shared settings object the screen listens to. Sorting by last
    // name puts "Bo Abel" first because Abel < Zed.
    test::await(ContactsSettings::instance().setShowMembers(true));
    test::await(ContactsSettings::instance().setSort(ContactSort::lastName));
    ASSERT_TRUE(test::processUntil([this] { return shownNames().first() == QStringLiteral("Bo Abel"); }));
    // The reorder reuses cached contacts, and the header widget survives the rebuild still
    // visible.
    EXPECT_EQ(sourceReads, 1);
    ASSERT_FALSE(header.isNull());
    EXPECT_TRUE(header->isVisibleTo(screen));
}

TEST_F(ContactsScreenTest, AfterACancelledPickASettingsChangeAsksForNoFileButTryAgainDoes)
{
    // The fixture's empty source makes the first pick answer false, and the screen shows this
    // error label.
    auto *message = screen->findChild<QLabel *>(QStringLiteral("contactsError"));
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(test::processUntil([&] { return message->isVisible(); }));
    EXPECT_EQ(sourceReads, 1);

    test::await(ContactsSettings::instance().setSort(ContactSort::lastName));
    test::await(ContactsSettings::instance().setShowMembers(true));
    QCoreApplication::processEvents();
    // Settings changes after a failed pick do not start a new pick.
    EXPECT_EQ(sourceReads, 1);

    // Takes the first push button under the list; the ASSERT on its text confirms it is Try again.
    QPushButton *tryAgain = screen->contactsList()->findChild<QPushButton *>();
    ASSERT_EQ(tryAgain->text(), QStringLiteral("Try again"));
    tryAgain->click();
    ASSERT_TRUE(test::processUntil([this] { return sourceReads == 2; }));
}
