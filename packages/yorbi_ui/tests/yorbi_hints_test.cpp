/*
 * Checks YorbiHints, which gathers the tooltips of controls a user can actually see on a screen
 * and shows them as an overlay route. The fixture gives a home page inside a navigator. button()
 * adds tooltip buttons to it, and messages() lists what find() returns, in order. Controls that
 * are hidden, fully faded, too thin, off screen or mostly covered are left out, and a screen with
 * no hints gets a banner instead of an overlay.
 */
#include "yorbi_ui/yorbi_hints.h"

#include "yorbi_ui/notification_bar.h"
#include "yorbi_ui/yorbi_sheets.h"

#include "kit_route_fixture.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>

namespace yorbi {
namespace {

class YorbiHintsTest : public test::KitRouteTest
{
public:
    QPushButton *button(const QString &tip, QRect geometry) const
    {
        auto *made = new QPushButton(home);
        made->setToolTip(tip);
        made->setGeometry(geometry);
        made->show();
        return made;
    }

    QStringList messages() const
    {
        QStringList found;
        // Keeps the order find() gives, which the tests compare against reading order.
        for (const Hint &hint : YorbiHints::find(home))
            found << hint.message;
        return found;
    }
};

TEST_F(YorbiHintsTest, CollectsVisibleTooltipsInReadingOrder)
{
    button(QStringLiteral("Second row"), QRect(10, 109, 40, 40));
    button(QStringLiteral("Right"), QRect(300, 8, 40, 40));
    button(QStringLiteral("Left"), QRect(10, 0, 40, 40));
    button(QStringLiteral("  "), QRect(100, 0, 40, 40));
    // The button with a blank tooltip is left out. "Second row" comes last although it is furthest
    // left, because it lies lower.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Second row")}));
    const QList<Hint> hints = YorbiHints::find(home);
    // Rects are given in home's coordinates.
    EXPECT_EQ(hints.at(0).rect, QRectF(10, 0, 40, 40));
}

TEST_F(YorbiHintsTest, LeavesOutHiddenFadedTinyAndCoveredControls)
{
    button(QStringLiteral("Hidden"), QRect(10, 10, 40, 40))->hide();
    button(QStringLiteral("Faded"), QRect(60, 10, 40, 40))->setGraphicsEffect(new QGraphicsOpacityEffect);
    // Takes the button just made and sets its effect's opacity to 0.
    static_cast<QGraphicsOpacityEffect *>(home->findChildren<QPushButton *>().last()->graphicsEffect())->setOpacity(0);
    button(QStringLiteral("Thin"), QRect(110, 10, 40, 1));
    button(QStringLiteral("Off screen"), QRect(900, 10, 40, 40));
    button(QStringLiteral("Bottom"), QRect(10, 560, 40, 40));
    button(QStringLiteral("Shown"), QRect(160, 10, 40, 40));
    // "Bottom" comes after "Shown" because it lies lower on the page.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Shown"), QStringLiteral("Bottom")}));

    // A sheet and its scrim cover the page.
    QCoro::Task<QVariant> sheet = yorbiSheet(home, [] { return new QWidget; });
    EXPECT_EQ(messages(), QStringList());
    // Closing the sheet and awaiting its task lets the coroutine finish before the fixture is torn
    // down.
    goBack();
    test::await(std::move(sheet));
}

TEST_F(YorbiHintsTest, ControlCountsWhenSixOfNineSamplePointsReachIt)
{
    button(QStringLiteral("Half covered"), QRect(10, 10, 60, 60));
    button(QStringLiteral("Third covered"), QRect(110, 10, 60, 60));
    auto *half = new QWidget(home);
    half->setGeometry(10, 40, 60, 30);
    half->show();
    auto *third = new QWidget(home);
    third->setGeometry(110, 50, 60, 20);
    third->show();
    // The half-covered button loses more than three of its nine points and drops out; covering
    // only the lower third leaves at least six.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Third covered")});
}

TEST_F(YorbiHintsTest, ScreenWithoutHintsShowsTheBanner)
{
    QCoro::Task<> shown = YorbiHints::show(home);
    test::await(std::move(shown));
    // With no hints no overlay route is pushed, so the depth stays at one.
    EXPECT_EQ(depth(), 1);
    test::processUntil([] { return NotificationBar::showing(QStringLiteral("No hints on this screen.")); }, 500);
    EXPECT_TRUE(NotificationBar::showing(QStringLiteral("No hints on this screen.")));
}

TEST_F(YorbiHintsTest, OverlayClosesOnEscapeAndOnATapOutsideTheLabels)
{
    button(QStringLiteral("Search"), QRect(380, 280, 40, 40));
    QCoro::Task<> shown = YorbiHints::show(home);
    ASSERT_EQ(depth(), 2);
    QWidget *overlay = topContent();
    // The overlay covers the whole navigator, so a tap at (5, 5) lands outside the label near
    // (380, 280) and closes it.
    EXPECT_EQ(overlay->size(), navigator.size());
    QTest::keyClick(overlay, Qt::Key_Escape);
    test::await(std::move(shown));
    EXPECT_EQ(depth(), 1);

    QCoro::Task<> again = YorbiHints::show(home);
    ASSERT_EQ(depth(), 2);
    QTest::mouseClick(topContent(), Qt::LeftButton, {}, QPoint(5, 5));
    test::await(std::move(again));
    EXPECT_EQ(depth(), 1);
}

} // namespace
} // namespace yorbi
