/*
 * Tests the app bar in several parts. fitBarActions splits items between the bar and the More
 * menu, preferredHeight sums the bar's parts, and the bar appends a Show hints action. Live
 * resizing moves hints into More, and the search field handles Escape in two steps. The local
 * YorbiProfileIcon gives the bar a widget with that type name, which stops the hints action from
 * being appended.
 */
#include "yorbi_ui/yorbi_app_bar.h"

#include "yorbi_ui/yorbi_search_field.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace yorbi {

// Stands for the members' profile icon, which the bar knows by its type name.
class YorbiProfileIcon : public QWidget
{
    Q_OBJECT
public:
    YorbiProfileIcon() { setFixedSize(40, 40); }
};

namespace {

// bar() is a 48 px item that may move into More. view() is a widget that stays on the bar, 48 px
// wide unless another width is given.
BarItem bar() { return {true, 48}; }
BarItem view(int width = 48) { return {false, width}; }

TEST(YorbiAppBarFitTest, FitsEverythingWhileThereIsRoom)
{
    const struct {
        const char *name;
        QList<BarItem> items;
        int width;
        bool leading;
        // expectedBar lists the indices left on the bar in order, with -1 where More sits.
        // expectedMenu lists the indices moved into More.
        QList<int> expectedBar, expectedMenu;
    } table[] = {
        {"only hints", {bar()}, 400, false, {0}, {}},
        {"exactly full", {view(), view(), bar()}, 248, false, {0, 1, 2}, {}},
        {"one pixel short", {view(), view(), bar()}, 247, false, {0, 1, -1}, {2}},
        {"leading takes 48", {view(), view(), bar()}, 295, true, {0, 1, -1}, {2}},
        {"profile icon stays, hints to More", {view(40), bar()}, 150, false, {0, -1}, {1}},
        {"first that does not fit and every later one", {bar(), bar(), view(), bar()}, 260, false, {0, 2, -1}, {1, 3}},
        {"views after the last bar action follow More", {bar(), bar(), view(), view()}, 260, false, {-1, 2, 3}, {0, 1}},
        {"no bar actions, no More", {view(), view()}, 100, false, {0, 1}, {}},
        {"a box without width takes none", {view(0), bar()}, 152, false, {0, 1}, {}},
    };
    for (const auto &row : table) {
        // fitBarActions works on plain items, so each row checks the rule without any widgets.
        const BarFit fit = fitBarActions(row.items, row.width, row.leading);
        EXPECT_EQ(fit.bar, row.expectedBar) << row.name;
        EXPECT_EQ(fit.menu, row.expectedMenu) << row.name;
    }
}

TEST(YorbiAppBarFitTest, PreferredHeightAddsSearchAndBottom)
{
    // The sums agree with a 56 px bar, plus 46 when the search field is on, plus the bottom
    // height: 56 + 46 + 48 = 150.
    EXPECT_EQ(YorbiAppBar::preferredHeight(true, 48), 150);
    EXPECT_EQ(YorbiAppBar::preferredHeight(false, 48), 104);
    EXPECT_EQ(YorbiAppBar::preferredHeight(true, 0), 102);
    EXPECT_EQ(YorbiAppBar::preferredHeight(false, 0), 56);
}

TEST(YorbiAppBarTest, AddsShowHintsAtTheEndUnlessAProfileIconIsThere)
{
    YorbiAppBar plain({QStringLiteral("Contacts")});
    ASSERT_EQ(plain.actions().size(), 1);
    // With no actions given, the bar holds only the appended Show hints.
    EXPECT_EQ(plain.actions().at(0)->toolTip(), QStringLiteral("Show hints"));

    auto *own = new QWidget;
    YorbiAppBar withOwn({QStringLiteral("Contacts"), nullptr, {own}});
    ASSERT_EQ(withOwn.actions().size(), 2);
    EXPECT_EQ(withOwn.actions().at(0), own);
    EXPECT_EQ(withOwn.actions().at(1)->toolTip(), QStringLiteral("Show hints"));

    // A YorbiProfileIcon among the actions stops Show hints from being added.
    YorbiAppBar withProfile({QStringLiteral("Home"), nullptr, {new YorbiProfileIcon}});
    EXPECT_EQ(withProfile.actions().size(), 1);
}

TEST(YorbiAppBarTest, NarrowBarMovesShowHintsIntoMore)
{
    auto *own = new QWidget;
    own->setFixedSize(40, 40);
    YorbiAppBar appBar({QStringLiteral("Contacts"), nullptr, {own}});
    // At 150 px wide, the 40 px widget stays while Show hints goes into More, which is placed
    // after that widget.
    appBar.resize(150, 56);
    appBar.show();
    // processEvents lets the show and the resize lay out the bar before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(appBar.moreButton()->isVisible());
    EXPECT_EQ(appBar.moreButton()->toolTip(), QStringLiteral("More"));
    ASSERT_EQ(appBar.menuActions().size(), 1);
    EXPECT_EQ(appBar.menuActions().at(0)->label(), QStringLiteral("Show hints"));
    EXPECT_TRUE(own->isVisible());
    EXPECT_GT(appBar.moreButton()->x(), own->x());

    // Widening to 600 px brings Show hints back as the second action and hides More.
    appBar.resize(600, 56);
    QApplication::processEvents();
    EXPECT_FALSE(appBar.moreButton()->isVisible());
    EXPECT_TRUE(appBar.menuActions().isEmpty());
    EXPECT_TRUE(appBar.actions().at(1)->isVisible());
}

TEST(YorbiAppBarTest, SearchFieldClearsOnEscapeThenDropsTheFocus)
{
    QWidget window;
    auto *search = new YorbiSearchField(QStringLiteral("Search contacts"), &window);
    window.show();
    // The window is activated so that focus can land on the field.
    window.activateWindow();
    search->setFocus();
    EXPECT_FALSE(search->clearAction()->isVisible());
    QTest::keyClicks(search, QStringLiteral("an"));
    EXPECT_EQ(search->text(), QStringLiteral("an"));
    EXPECT_TRUE(search->clearAction()->isVisible());
    // The first Escape clears the text and hides the clear action but keeps focus. The second
    // Escape, on empty text, moves focus away.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_EQ(search->text(), QString());
    EXPECT_FALSE(search->clearAction()->isVisible());
    EXPECT_EQ(window.focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_NE(window.focusWidget(), search);
}

} // namespace
} // namespace yorbi

#include "yorbi_app_bar_test.moc"
