#include "contacts_screen_fixture.h"

#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include "tests/support/async.h"

#include <QAction>
#include <QLabel>

using namespace yorbi;
using platform::AppLifecycle;
using test::ContactsScreenTest;

TEST_F(ContactsScreenTest, TheAppBarHasTheSearchFieldAddContactTheCallersActionsAndTheContactsTab)
{
    auto *bar = screen->appBar();
    EXPECT_EQ(bar->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Contacts"));
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Search contacts"));
    EXPECT_TRUE(bar->isAncestorOf(search));
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().first()->toolTip(), QStringLiteral("Add contact"));
    EXPECT_EQ(bar->findChild<ContactsTabBar *>()->selected(), ContactsTab::contacts);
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
    const qsizetype add = std::find_if(actions.begin(), actions.end(),
                                       [](QWidget *a) { return a->toolTip() == QStringLiteral("Add contact"); })
                          - actions.begin();
    EXPECT_LT(add, actions.indexOf(first));
    EXPECT_LT(actions.indexOf(first), actions.indexOf(second));
    platform::PreferencesStore::setInstanceForTesting(nullptr);
}

TEST_F(ContactsScreenTest, RefreshingCallsTheReloadCallbackEachTime)
{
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
        YorbiContactsScreen screen(cache, stores, QStringLiteral("contacts.home"), QStringLiteral("1"),
                                   new YorbiSearchField(QString()), nullptr, {}, [&] { ++reloads; });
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

TEST_F(ContactsScreenTest, TheHeaderStaysWhenTheSettingsChange)
{
    test::await(ContactsSettings::instance().setSort(ContactSort::lastName));
    QCoreApplication::processEvents();
    ASSERT_FALSE(header.isNull());
    EXPECT_TRUE(screen->isAncestorOf(header));
    EXPECT_TRUE(header->isVisibleTo(screen));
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
        const auto fields = YorbiContactsScreen::newContactFields(c.search);
        EXPECT_EQ(fields.name, c.name) << c.search.toStdString();
        EXPECT_EQ(fields.number, c.number) << c.search.toStdString();
    }
}
