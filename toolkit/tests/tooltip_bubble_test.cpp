/*
 * Tests the tooltip bubble by sending synthetic enter, leave, press and help events and advancing
 * a fake clock. The tests check the 300 ms wait, where the bubble is placed inside the window,
 * that a press or leaving hides it, that Qt's own ToolTip event is taken, and that the bubble
 * flips below a target near the top. The bubble is an application-wide singleton, so every test
 * shares it.
 */
#include "toolkit/tooltip_bubble.h"

#include "tests/support/fake_clock.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class TooltipBubbleTest : public ::testing::Test
{
protected:
    TooltipBubbleTest()
    {
        window.resize(400, 400);
        button.setParent(&window);
        button.setToolTip(QStringLiteral("Forward"));
        button.setGeometry(180, 200, 40, 40);
        window.show();
        // Only the first fixture installs the filter; later calls return early, and the same
        // instance serves every test.
        toolkit::TooltipBubble::instance().install();
    }

    void hover(QWidget *widget)
    {
        // The event goes straight to the widget, and the application-wide filter installed above
        // sees it before the widget does.
        QEnterEvent enter(QPointF(5, 5), widget->mapTo(&window, QPointF(5, 5)), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
    }

    test::FakeClock clock;
    QWidget window;
    QPushButton button;
    toolkit::TooltipBubble &bubble = toolkit::TooltipBubble::instance();
};

} // namespace

TEST_F(TooltipBubbleTest, TheHintShowsAfterTheWaitAboveItsWidget)
{
    hover(&button);
    // 299 ms is one short of the default 300 ms wait.
    clock.advance(299);
    EXPECT_EQ(bubble.shownFor(), nullptr);
    clock.advance(1);
    EXPECT_EQ(bubble.shownFor(), &button);
    EXPECT_EQ(bubble.shownText(), QStringLiteral("Forward"));

    QWidget *shown = window.findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    // Its lower edge 56 above the button's centre, kept 16 inside the window's sides.
    EXPECT_EQ(shown->geometry().bottom() + 1, 220 - 56);
    // 16 is the default sideMargin.
    EXPECT_GE(shown->x(), 16);
}

TEST_F(TooltipBubbleTest, APressOrLeavingHidesTheHint)
{
    hover(&button);
    clock.advance(300);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(bubble.shownFor(), nullptr);
    QTest::mouseRelease(&button, Qt::LeftButton);

    hover(&button);
    // Leaving after 100 ms stops the armed timer, so nothing shows even after 1000 ms more.
    clock.advance(100);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    clock.advance(1000);
    EXPECT_EQ(bubble.shownFor(), nullptr);
}

TEST_F(TooltipBubbleTest, QtsOwnTooltipEventIsTakenAndANearTopTargetGetsTheBubbleBelow)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    // sendEvent returns true because the filter consumes ToolTip events for widgets.
    EXPECT_TRUE(QApplication::sendEvent(&button, &help));

    button.move(180, 10);
    hover(&button);
    clock.advance(300);
    QWidget *shown = window.findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    // The button at y 10 with height 40 has its centre at 30; there is no room above, since 30 −
    // 56 − height < 0, so the top edge goes to 30 + 56 = 86.
    EXPECT_EQ(shown->y(), 30 + 56);
}
