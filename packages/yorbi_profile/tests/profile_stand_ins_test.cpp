/*
 * Tests the profile screens and the profile icon. MemberProfilePage::attach must fill the account
 * screens' two static hooks, and each filled hook must push its page onto a navigator. The profile
 * icon must take the place of the app bar's own hints action. Its menu must either call the
 * settings callback with the icon or bring up the hints overlay. The menu test puts in an
 * in-memory preferences store for its length and drives the menu by clicking rows found by object
 * name in the top route.
 */
#include "yorbi_profile/ui/member_profile_page.h"
#include "yorbi_profile/ui/profile_page.h"
#include "yorbi_profile/ui/widgets/profile_icon.h"

#include "platform/memory_preferences_store.h"
#include "tests/support/async.h"
#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_account/ui/appear_offline_ui.h"
#include "yorbi_account/ui/friend_requests_bar.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

// Expects the page to hold a label named appBarTitle; the find result is used without a check.
QString titleOf(QWidget *page)
{
    return page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text();
}

} // namespace

TEST(MemberProfilePage, AttachSetsTheHooksThatPushTheProfilePages)
{
    // The hooks must still be empty here, so nothing in the process may call attach before this
    // test.
    EXPECT_FALSE(bool(FriendRequestsBar::openProfile));
    EXPECT_FALSE(bool(AppearOfflinePills::openOwnProfile));
    MemberProfilePage::attach();
    ASSERT_TRUE(bool(FriendRequestsBar::openProfile));
    ASSERT_TRUE(bool(AppearOfflinePills::openOwnProfile));

    toolkit::Navigator navigator;
    // A plain base route goes first so the profile pages stack above it.
    navigator.push(std::make_unique<toolkit::PageRoute>([] { return new QWidget; }));
    FriendRequestsBar::openProfile(&navigator, 42);
    // The top route is the one the hook just pushed, and its content is the page its factory
    // built.
    auto *member = qobject_cast<MemberProfilePage *>(navigator.top()->content());
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->userId(), 42);
    EXPECT_EQ(member->findChild<QLabel *>(QStringLiteral("memberUserId"))->text(), QStringLiteral("Member 42"));

    AppearOfflinePills::openOwnProfile(&navigator);
    auto *own = qobject_cast<YorbiProfilePage *>(navigator.top()->content());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(titleOf(own), QStringLiteral("Profile"));
    // Three routes: the base route, the member page and the own page.
    EXPECT_EQ(navigator.routes().size(), 3);
}

TEST(YorbiProfileIcon, TheAppBarAddsNoHintsActionBesideIt)
{
    // A settings callback that does nothing, since this test only checks the bar's action list.
    auto *icon = new YorbiProfileIcon([](QWidget *) {}, QStringLiteral("Settings"));
    YorbiAppBar withIcon({.title = QStringLiteral("Contacts"), .actions = {icon}});
    // With the icon among its actions, the bar keeps exactly that list and adds nothing of its
    // own.
    EXPECT_EQ(withIcon.actions(), QList<QWidget *>{icon});

    // Without a profile icon, the bar adds one action of its own: the hints button.
    YorbiAppBar without({.title = QStringLiteral("Contacts")});
    ASSERT_EQ(without.actions().size(), 1);
    EXPECT_EQ(without.actions().first()->toolTip(), QStringLiteral("Show hints"));
}

TEST(YorbiProfileIcon, ItsMenuOpensTheSettingsForItsScreenOrTheHints)
{
    // An in-memory store stands in for the preferences during this test and is reset to null at
    // the end.
    platform::MemoryPreferencesStore prefs;
    platform::PreferencesStore::setInstanceForTesting(&prefs);
    toolkit::Navigator navigator;
    // Sized and shown so that the menu route and the clicks land on visible widgets.
    navigator.resize(600, 400);
    navigator.show();
    YorbiProfileIcon *icon = nullptr;
    QList<QWidget *> settingsOpenedFor;
    // The factory has run by the time openMenu is called below, so icon is set by then.
    navigator.push(std::make_unique<toolkit::PageRoute>([&] {
        auto *page = new QWidget;
        icon = new YorbiProfileIcon([&](QWidget *context) { settingsOpenedFor.append(context); },
                                    QStringLiteral("Settings"), page);
        return page;
    }));
    // Clicks the row whose object name equals the label, in the top route's content, which is the
    // menu while it is open.
    auto choose = [&navigator](const QString &label) {
        QWidget *row = navigator.top()->content()->findChild<QWidget *>(label);
        ASSERT_NE(row, nullptr) << label.toStdString();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    };

    QCoro::Task<> settings = icon->openMenu();
    // The open menu is a route of its own above the page route.
    ASSERT_EQ(navigator.routes().size(), 2);
    choose(QStringLiteral("Settings"));
    // The task completes only after the chosen entry has been acted on, so the callback has run by
    // now.
    test::await(std::move(settings));
    EXPECT_EQ(settingsOpenedFor, QList<QWidget *>{icon});

    // The hints show once the menu has gone: the icon's own tooltip is one of them.
    QCoro::Task<> hints = icon->openMenu();
    choose(QStringLiteral("Show Hints"));
    // The hints show asynchronously, so events are processed until the overlay widget exists.
    ASSERT_TRUE(test::processUntil(
        [&] { return navigator.findChild<QWidget *>(QStringLiteral("hintsOverlay")) != nullptr; }));
    // Choosing the hints did not call the settings callback a second time.
    EXPECT_EQ(settingsOpenedFor.size(), 1);
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}
