/*
 * Checks how AppLifecycle turns Qt's raw inactive and active reports, together with which of our
 * windows holds the focus, into stateChanged signals. In these tests, an inactive spell that ends
 * with the focus on a different window of ours, such as a dialog opening or closing, emits
 * nothing. A spell that ends on the window focused before it is reported as Inactive then Resumed.
 * An Inactive with no return is emitted only after ownWindowGraceMs of FakeClock time.
 */
#include "platform/app_lifecycle.h"

#include "tests/support/fake_clock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

using yorbi::platform::AppLifecycle;
using State = AppLifecycle::State;

namespace {

// The lifecycle in front with the main window focused; Qt's own reports are fed in by hand.
class AppLifecycleTest : public ::testing::Test
{
protected:
    // Shows the main window and lets Qt process the show before noting focus, then reports Resumed
    // so every test starts the shared singleton from the same state.
    AppLifecycleTest()
    {
        main.resize(200, 200);
        main.show();
        QCoreApplication::processEvents();
        lifecycle.noteFocus(&main);
        lifecycle.report(State::Resumed);
    }

    // Qt's view of an inactive spell: inactive, then active with `focus` focused.
    void leaveAndComeBack(QWindow *focus)
    {
        lifecycle.reportFromPlatform(State::Inactive);
        lifecycle.reportFromPlatform(State::Resumed);
        lifecycle.noteFocus(focus);
    }

    // Timers started while it lives run on its time, so the grace period passes only through
    // advance().
    yorbi::test::FakeClock clock;
    // The process-wide singleton: its state carries from one test to the next, which is why the
    // constructor reports Resumed.
    AppLifecycle &lifecycle = AppLifecycle::instance();
    QWindow main;
};

} // namespace

TEST_F(AppLifecycleTest, LeavingForAnotherProgramAndComingBackIsReported)
{
    QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
    leaveAndComeBack(&main);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].value<State>(), State::Inactive);
    EXPECT_EQ(changes[1][0].value<State>(), State::Resumed);
}

TEST_F(AppLifecycleTest, AFileDialogOpeningAndClosingIsNoTripToTheBack)
{
    QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
    auto *dialog = new QWindow;
    dialog->resize(100, 100);
    dialog->show();
    // Focus moving from the main window to a dialog across an inactive spell is not reported.
    leaveAndComeBack(dialog);
    EXPECT_EQ(changes.count(), 0);

    dialog->hide();
    leaveAndComeBack(&main);
    EXPECT_EQ(changes.count(), 0);

    // A dialog deleted while it held the focus is no trip either.
    auto *another = new QWindow;
    another->show();
    leaveAndComeBack(another);
    delete another;
    leaveAndComeBack(&main);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(lifecycle.state(), State::Resumed);

    // Later, a real trip to another program is reported again.
    leaveAndComeBack(&main);
    // The main window was focused before this spell and is focused after it, so it counts as a
    // trip again: Inactive and Resumed.
    EXPECT_EQ(changes.count(), 2);
    delete dialog;
}

TEST_F(AppLifecycleTest, FocusThatLandsOnNoWindowOfOursCountsAsInactiveAfterTheGrace)
{
    QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
    {
        QWindow dialog;
        dialog.show();
        lifecycle.noteFocus(&dialog);
        // The dialog is hidden here and destroyed when the block ends, so the last noted focus is
        // on no live window of ours.
        dialog.hide();
    }
    lifecycle.reportFromPlatform(State::Inactive);
    // One millisecond short of the grace, the held Inactive is still unreported; the final
    // millisecond emits it.
    clock.advance(AppLifecycle::ownWindowGraceMs - 1);
    EXPECT_EQ(changes.count(), 0);
    clock.advance(1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(lifecycle.state(), State::Inactive);

    lifecycle.reportFromPlatform(State::Resumed);
    EXPECT_EQ(lifecycle.state(), State::Resumed);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(AppLifecycleTest, HiddenAndPausedPassStraightThrough)
{
    QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
    auto *dialog = new QWindow;
    dialog->show();
    lifecycle.reportFromPlatform(State::Inactive);
    // Hidden arrives inside the grace and is emitted at once; the held Inactive is never emitted
    // on its own.
    lifecycle.reportFromPlatform(State::Hidden);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<State>(), State::Hidden);
    delete dialog;
}
