/*
 * Checks the sheet, menu sheet, duration sheet and popup menu helpers. Each one pushes a route
 * above home and answers through a coroutine task. A route closed through closeRouteOf hands back
 * the given value, while dismissal by scrim, Escape or back answers an invalid QVariant. The
 * fixture's tile() finds tiles by object name and press() clicks their centre. item() fills a menu
 * item with a fixed icon and colour, so tests set only title and value. Each test awaits every
 * task it starts, so no route is left open.
 */
#include "yorbi_ui/yorbi_menu_sheet.h"
#include "yorbi_ui/yorbi_sheets.h"
#include "yorbi_ui/yorbi_time_frames.h"

#include "yorbi_ui/root_navigator.h"

#include "kit_route_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace yorbi {
namespace {

using std::chrono::seconds;

class YorbiSheetsTest : public test::KitRouteTest
{
public:
    // Tiles carry their title as object name, which is how the tests reach them.
    QWidget *tile(const QString &title) const { return topContent()->findChild<QWidget *>(title); }
    void press(QWidget *widget) const { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    static YorbiMenuItem item(QString title, QVariant value)
    {
        YorbiMenuItem made;
        made.icon = YorbiGlyph::material(MaterialGlyph::timer);
        made.colour = Qt::red;
        made.title = std::move(title);
        made.value = std::move(value);
        return made;
    }
};

TEST_F(YorbiSheetsTest, SheetAnswersItsValueOrNoneWhenDismissed)
{
    // Each way of closing runs against a fresh sheet. Only the Done button gives a value; the
    // other three give an invalid QVariant.
    const struct {
        const char *how;
        std::function<void(YorbiSheetsTest &)> close;
        QVariant expected;
    } ways[] = {
        {"value", [](YorbiSheetsTest &t) { t.buttonLabelled(QStringLiteral("Done"))->click(); }, QVariant(7)},
        {"scrim", [](YorbiSheetsTest &t) { t.clickScrim(); }, QVariant()},
        {"escape", [](YorbiSheetsTest &t) { t.pressEscape(); }, QVariant()},
        {"back", [](YorbiSheetsTest &t) { t.goBack(); }, QVariant()},
    };
    for (const auto &way : ways) {
        QCoro::Task<QVariant> shown = yorbiSheet(home, [] {
            auto *done = new QPushButton(QStringLiteral("Done"));
            // closeRouteOf closes the route holding the button and answers 7.
            QObject::connect(done, &QPushButton::clicked, done, [done] { closeRouteOf(done, 7); });
            return done;
        });
        // Depth 2 means the sheet is pushed above home.
        ASSERT_EQ(depth(), 2) << way.how;
        way.close(*this);
        EXPECT_EQ(test::await(std::move(shown)), way.expected) << way.how;
    }
}

TEST_F(YorbiSheetsTest, ContentThatDoesNotScrollGetsAScrollViewWithAVisibleBar)
{
    QCoro::Task<QVariant> plain = yorbiSheet(home, [] {
        auto *tall = new QWidget;
        // A minimum height of 2000 is far taller than the 600-pixel navigator, so the sheet wraps
        // the content.
        tall->setMinimumHeight(2000);
        return tall;
    });
    auto *scroll = topContent()->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The wrapper's size hint is capped at 85% of 600, that is 510.
    EXPECT_LE(scroll->sizeHint().height(), int(600 * 0.85));
    goBack();
    test::await(std::move(plain));

    YorbiSheetOptions options;
    // Content marked scrollable is placed as it is, with no scroll area around it.
    options.scrollable = true;
    QCoro::Task<QVariant> scrolling = yorbiSheet(home, [] { return new QLabel(QStringLiteral("own")); }, options);
    EXPECT_FALSE(topContent()->findChild<QScrollArea *>());
    goBack();
    test::await(std::move(scrolling));
}

TEST_F(YorbiSheetsTest, MenuItemClosesWithItsValueThenRunsItsCallback)
{
    QStringList events;
    YorbiMenuSheetOptions options;
    YorbiMenuItem first = item(QStringLiteral("First"), QVariant());
    // Records whether the sheet was still pushed when the callback ran; "no" shows that the sheet
    // closes first.
    first.onTap = [&] { events << QStringLiteral("tap, sheet open: %1").arg(depth() == 2 ? "yes" : "no"); };
    YorbiMenuItem faint = item(QStringLiteral("Faint"), QStringLiteral("faint"));
    // A dimmed item can still be picked and answers its value.
    faint.dimmed = true;
    options.parts.items = {first, faint};

    QCoro::Task<QVariant> shown = showYorbiMenuSheet(home, options);
    press(tile(QStringLiteral("First")));
    EXPECT_EQ(test::await(std::move(shown)), QVariant());
    EXPECT_EQ(events, QStringList{QStringLiteral("tap, sheet open: no")});

    QCoro::Task<QVariant> again = showYorbiMenuSheet(home, options);
    press(tile(QStringLiteral("Faint")));
    EXPECT_EQ(test::await(std::move(again)).toString(), QStringLiteral("faint"));
}

TEST_F(YorbiSheetsTest, DismissedMenuSheetRunsNoCallback)
{
    bool tapped = false;
    YorbiMenuSheetOptions options;
    YorbiMenuItem only = item(QStringLiteral("Only"), 1);
    only.onTap = [&] { tapped = true; };
    options.parts.items = {only};
    QCoro::Task<QVariant> shown = showYorbiMenuSheet(home, options);
    // A scrim tap dismisses the sheet, so the answer is invalid and the item's onTap never runs.
    clickScrim();
    EXPECT_FALSE(test::await(std::move(shown)).isValid());
    EXPECT_FALSE(tapped);
}

TEST_F(YorbiSheetsTest, SubtitleAloneShowsNoHeader)
{
    YorbiMenuSheetOptions options;
    // A subtitle without a title shows no header, so no label carries its text.
    options.parts.subtitle = QStringLiteral("lonely subtitle");
    options.parts.items = {item(QStringLiteral("One"), 1)};
    QCoro::Task<QVariant> shown = showYorbiMenuSheet(home, options);
    for (QLabel *label : topContent()->findChildren<QLabel *>())
        EXPECT_NE(label->text(), QStringLiteral("lonely subtitle"));
    goBack();
    test::await(std::move(shown));
}

TEST_F(YorbiSheetsTest, AskHowLongTellsAlwaysFromDismissal)
{
    QCoro::Task<std::optional<HowLong>> always = askHowLong(home, QStringLiteral("Block Ann"));
    ASSERT_TRUE(tile(QStringLiteral("Always")));
    EXPECT_TRUE(tile(QStringLiteral("1 week")));
    press(tile(QStringLiteral("Always")));
    const std::optional<HowLong> noEnd = test::await(std::move(always));
    ASSERT_TRUE(noEnd);
    // "Always" answers a HowLong whose forHow is empty, which differs from the nullopt of a
    // dismissal.
    EXPECT_FALSE(noEnd->forHow);

    QCoro::Task<std::optional<HowLong>> hours = askHowLong(home, QStringLiteral("Block Ann"));
    press(tile(QStringLiteral("8 hours")));
    const std::optional<HowLong> eight = test::await(std::move(hours));
    ASSERT_TRUE(eight);
    // 8 hours is 8 × 3600 = 28800 seconds.
    EXPECT_EQ(eight->forHow, seconds(28800));

    QCoro::Task<std::optional<HowLong>> dismissed = askHowLong(home, QStringLiteral("Block Ann"));
    pressEscape();
    EXPECT_EQ(test::await(std::move(dismissed)), std::nullopt);
}

TEST_F(YorbiSheetsTest, PopupMenuOpensUnderTheRectangleAndAnswersTheChosenValue)
{
    const QRect anchor(100, 40, 48, 48);
    QCoro::Task<QVariant> chosen = yorbiMenu(home, anchor,
                                             {yorbiIconMenuItem(YorbiGlyph::material(MaterialGlyph::settings), Qt::blue,
                                                                QStringLiteral("Settings"), 1),
                                              yorbiActionMenuItem(YorbiAction::logOut, 2)});
    ASSERT_EQ(depth(), 2);
    const QPoint corner = topContent()->mapTo(&navigator, QPoint(0, 0));
    // The popup's corner lies just under the anchor: x 100, and y 40 + 48 = 88.
    EXPECT_EQ(corner, QPoint(100, 88));
    QWidget *logOut = topContent()->findChild<QWidget *>(QStringLiteral("Log out"));
    ASSERT_TRUE(logOut); // the action's own label
    press(logOut);
    EXPECT_EQ(test::await(std::move(chosen)).toInt(), 2);

    QCoro::Task<QVariant> dismissed = yorbiMenu(home, anchor, {yorbiActionMenuItem(YorbiAction::share, 3)});
    clickScrim();
    EXPECT_FALSE(test::await(std::move(dismissed)).isValid());

    QWidget stray;
    // A widget in no navigator gets an invalid answer at once, with nothing shown.
    EXPECT_FALSE(test::await(yorbiMenu(&stray, anchor, {})).isValid());
}

} // namespace
} // namespace yorbi
