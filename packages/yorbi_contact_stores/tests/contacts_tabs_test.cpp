/*
 * Tests tab navigation between the contacts screen and its four tab pages on the shared screen
 * fixture. A tab tapped on the screen pushes its page. A tab tapped on a tab page replaces the top
 * route, so the stack never goes past two routes. Contacts on a tab page pops back, and the
 * selected tab does nothing. Each tab page shows its own tab bar with its own tab selected, while
 * pages built directly show none.
 */
#include "contacts_screen_fixture.h"

#include "yorbi_contact_stores/ui/backups_page.h"
#include "yorbi_contact_stores/ui/compare_page.h"
#include "yorbi_contact_stores/ui/duplicates_page.h"
#include "yorbi_contact_stores/ui/stores_page.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include <QLabel>

using namespace yorbi;
using test::ContactsScreenTest;

namespace {

QString titleOf(QWidget *page)
{
    auto *title = page->findChild<QLabel *>(QStringLiteral("appBarTitle"));
    // Gives an empty string for a page without a title label, so failure messages still print.
    return title ? title->text() : QString();
}

} // namespace

TEST_F(ContactsScreenTest, EveryTabOpensItsPageOverTheContactsScreenWithItsOwnTabSelected)
{
    struct Case
    {
        ContactsTab tab;
        QString title;
        std::function<bool(QWidget *)> isPage;
    };
    const QList<Case> cases{
        {ContactsTab::duplicates, QStringLiteral("Duplicates"), [](QWidget *w) { return qobject_cast<DuplicatesPage *>(w); }},
        {ContactsTab::backups, QStringLiteral("Backups"), [](QWidget *w) { return qobject_cast<BackupsPage *>(w); }},
        {ContactsTab::compare, QStringLiteral("Compare contacts"), [](QWidget *w) { return qobject_cast<ComparePage *>(w); }},
        {ContactsTab::storage, QStringLiteral("Device & Cloud Storage"), [](QWidget *w) { return qobject_cast<StoresPage *>(w); }},
    };
    for (const Case &c : cases) {
        tapTab(c.tab);
        // Streams the top page's title, so a wrong page is named in the failure.
        ASSERT_EQ(depth(), 2) << titleOf(topContent()).toStdString();
        EXPECT_TRUE(c.isPage(topContent()));
        EXPECT_EQ(titleOf(topContent()), c.title);
        EXPECT_EQ(barOnTop()->selected(), c.tab);
        // The tab's enum value is also its index on the bar; Contacts is 0.
        EXPECT_EQ(barOnTop()->tabBar()->currentIndex(), int(c.tab));
        navigator.pop();
        // Popping must return to the very screen the fixture built.
        ASSERT_EQ(topContent(), screen);
    }
    // The screen's own bar still shows Contacts after each trip.
    EXPECT_EQ(barOnTop()->tabBar()->currentIndex(), 0);
    QStringList labels;
    for (int i = 0; i < barOnTop()->tabBar()->count(); ++i)
        labels << barOnTop()->tabBar()->tabText(i);
    // Fixes the bar's order, which tapTab relies on through ContactsTabs::all.
    EXPECT_EQ(labels, (QStringList{"Contacts", "Duplicates", "Backups", "Compare", "Storage"}));
}

TEST_F(ContactsScreenTest, GoingFromTabToTabReplacesSoBackLandsOnTheContactsScreen)
{
    tapTab(ContactsTab::storage);
    tapTab(ContactsTab::compare);
    // Storage then Compare leaves depth 2, so the second tap replaced the first page rather than
    // stacking.
    ASSERT_EQ(depth(), 2);
    EXPECT_TRUE(qobject_cast<ComparePage *>(topContent()));
    tapTab(ContactsTab::duplicates);
    ASSERT_EQ(depth(), 2);
    EXPECT_TRUE(qobject_cast<DuplicatesPage *>(topContent()));
    navigator.pop();
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(topContent(), screen);
}

TEST_F(ContactsScreenTest, ContactsOnATabPagePopsBackWithoutASecondScreen)
{
    tapTab(ContactsTab::backups);
    tapTab(ContactsTab::storage);
    tapTab(ContactsTab::contacts);
    // Contacts from a tab page pops to the existing screen rather than pushing another one.
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(topContent(), screen);
}

TEST_F(ContactsScreenTest, TheTabOfThePageShownDoesNothing)
{
    tapTab(ContactsTab::contacts);
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(topContent(), screen);

    tapTab(ContactsTab::backups);
    toolkit::Route *backups = navigator.top();
    tapTab(ContactsTab::backups);
    EXPECT_EQ(depth(), 2);
    // Same Route object after a second Backups tap: no rebuild, no push.
    EXPECT_EQ(navigator.top(), backups);
    EXPECT_EQ(barOnTop()->tabBar()->currentIndex(), int(ContactsTab::backups));
}

TEST_F(ContactsScreenTest, TabPagesOpenedWithoutTabsShowNoTabBar)
{
    // Built from the stores alone, outside any tab navigation.
    BackupsPage backups(stores);
    ComparePage compare(stores);
    EXPECT_EQ(backups.findChild<ContactsTabBar *>(), nullptr);
    EXPECT_EQ(compare.findChild<ContactsTabBar *>(), nullptr);
    EXPECT_EQ(titleOf(&backups), QStringLiteral("Backups"));
}
