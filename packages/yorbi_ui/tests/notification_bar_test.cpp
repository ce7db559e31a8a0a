/*
 * Tests NotificationBar, which shows text as banners in the overlay of the navigator that owns a
 * context widget. Showing is deferred until due timers run, and a banner's display time comes from
 * its text length. It counts down in quarter-second ticks that can be paused, and the same text
 * again reuses a banner unless an action is added. The fake clock drives all of this; the last
 * tests cover hiding by text, callbacks, sticky banners and the deduplicating log.
 */
#include "yorbi_ui/notification_bar.h"

#include "yorbi_ui/pop_button.h"

#include "tests/support/fake_clock.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay.h"
#include "toolkit/page_route.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

class NotificationBarTest : public ::testing::Test
{
protected:
    NotificationBarTest()
    {
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(std::make_unique<toolkit::PageRoute>(nullptr));
        page = navigator.top()->content();
    }

    QList<toolkit::OverlayEntry *> banners() const { return navigator.overlay().entries(); }
    // Null unless exactly one banner is up, so tests that expect one also catch extra ones.
    toolkit::OverlayEntry *banner() const { return banners().size() == 1 ? banners().first() : nullptr; }
    QString secondsShown() const
    {
        // The countdown is found by its object name; its label holds the seconds text, which is
        // empty when there is no countdown.
        auto *countdown = banner() ? banner()->findChild<QWidget *>(QStringLiteral("countdown")) : nullptr;
        return countdown ? countdown->findChild<QLabel *>()->text() : QString();
    }
    QPushButton *dismissButton() const
    {
        for (QPushButton *button : banner()->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Dismiss"))
                return button;
        }
        return nullptr;
    }

    static QString ofLength(int length) { return QString(length, QLatin1Char('x')); }

    // Declared first, so the fake clock is built before the navigator and destroyed after it.
    test::FakeClock clock;
    toolkit::Navigator navigator;
    QWidget *page = nullptr;
};

} // namespace

TEST(NotificationBarTime, IsATenthOfASecondACharacterFromOneToFourSeconds)
{
    // 100 ms per character, held between 1000 and 4000: 11 characters give 1100, 45 give 4000.
    const QList<QPair<int, qint64>> cases = {{0, 1000}, {5, 1000}, {10, 1000}, {11, 1100}, {23, 2300},
                                             {25, 2500}, {40, 4000}, {45, 4000}};
    for (const auto &[length, ms] : cases)
        EXPECT_EQ(NotificationBar::timeFor(QString(length, QLatin1Char('a'))).count(), ms) << length;
    // UTF-16 units: an emoji counts twice.
    EXPECT_EQ(NotificationBar::timeFor(QString(12, QChar(0xD83D)) + QString(12, QChar(0xDE00))).count(), 2400);
}

TEST_F(NotificationBarTest, ABannerCountsDownInQuarterSecondsAndLeavesAtTheNextTickAfterItsTime)
{
    NotificationBar::show(page, ofLength(23));
    // 23 characters give 2300 ms, shown rounded up as 3s.
    clock.runDue();
    EXPECT_EQ(secondsShown(), QStringLiteral("3s"));
    // 50 ms remain at 2250, still shown as 1s.
    clock.advance(2250);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(secondsShown(), QStringLiteral("1s"));
    // The banner leaves at 2500, the first quarter-second tick at or after 2300; the short text's
    // 1000 ms falls on a tick, so it leaves at exactly 1000.
    clock.advance(250);
    EXPECT_TRUE(banners().isEmpty());
    EXPECT_FALSE(NotificationBar::showing(ofLength(23)));

    NotificationBar::show(page, ofLength(5));
    clock.advance(999);
    EXPECT_EQ(secondsShown(), QStringLiteral("1s"));
    clock.advance(1);
    EXPECT_TRUE(banners().isEmpty());
}

TEST_F(NotificationBarTest, RepeatingTheTextOnScreenKeepsItsCountdownUnlessAnActionComes)
{
    NotificationBar::show(page, ofLength(20));
    clock.advance(1000);
    toolkit::OverlayEntry *first = banner();
    // The same text while its banner is up keeps that banner and the time already spent: 20
    // characters give 2000 ms, so it is gone 1000 ms later.
    NotificationBar::show(page, ofLength(20));
    clock.runDue();
    EXPECT_EQ(banner(), first);
    clock.advance(1000);
    EXPECT_TRUE(banners().isEmpty());

    NotificationBar::show(page, ofLength(20));
    clock.advance(1000);
    first = banner();
    // Adding an action makes a new banner whose countdown starts again at 2s.
    NotificationBar::show(page, ofLength(20), {.action = BannerAction{QStringLiteral("Undo"), [] {}}});
    clock.runDue();
    ASSERT_NE(banner(), nullptr);
    EXPECT_NE(banner(), first);
    EXPECT_EQ(secondsShown(), QStringLiteral("2s"));
}

TEST_F(NotificationBarTest, TheSameTextTwiceBeforeTheBannerIsDrawnReplacesIt)
{
    NotificationBar::show(page, QStringLiteral("Saved"));
    // Showing only takes effect when due timers run, and the second show replaces the pending one,
    // leaving one banner.
    EXPECT_FALSE(NotificationBar::showing(QStringLiteral("Saved")));
    NotificationBar::show(page, QStringLiteral("Saved"));
    clock.runDue();
    EXPECT_EQ(banners().size(), 1);
    EXPECT_TRUE(NotificationBar::showing(QStringLiteral("Saved")));
}

TEST_F(NotificationBarTest, HideTakesDownOnlyTheBannerWithItsText)
{
    // A banner that cannot be dismissed has no buttons or countdown and stays until hidden by its
    // exact text.
    NotificationBar::show(page, QStringLiteral("Practice time"), {.dismissible = false});
    clock.runDue();
    NotificationBar::hide(QStringLiteral("Something else"));
    EXPECT_TRUE(NotificationBar::showing(QStringLiteral("Practice time")));
    clock.advance(60000);
    EXPECT_TRUE(NotificationBar::showing(QStringLiteral("Practice time")));
    EXPECT_TRUE(banner()->findChildren<QPushButton *>().isEmpty());
    EXPECT_EQ(banner()->findChild<QWidget *>(QStringLiteral("countdown")), nullptr);

    NotificationBar::hide(QStringLiteral("Practice time"));
    EXPECT_TRUE(banners().isEmpty());
    EXPECT_FALSE(NotificationBar::showing(QStringLiteral("Practice time")));
}

TEST_F(NotificationBarTest, PausingKeepsTheRemainingTime)
{
    NotificationBar::show(page, ofLength(45));
    // 45 characters give 4000 ms.
    clock.advance(2000);
    EXPECT_EQ(secondsShown(), QStringLiteral("2s"));
    auto *pause = banner()->findChild<QWidget *>(QStringLiteral("countdown"))->findChild<QToolButton *>();
    EXPECT_EQ(pause->toolTip(), QStringLiteral("Pause the countdown"));
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(pause->toolTip(), QStringLiteral("Resume the countdown"));
    // While paused, the clock runs without the remaining 2000 ms going down; after resuming they
    // run out at 2000.
    clock.advance(10000);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(secondsShown(), QStringLiteral("2s"));
    QTest::mouseClick(pause, Qt::LeftButton);
    clock.advance(1750);
    EXPECT_NE(banner(), nullptr);
    clock.advance(250);
    EXPECT_TRUE(banners().isEmpty());
}

TEST_F(NotificationBarTest, CallbacksRunOnlyAfterTheUserRemovedTheBanner)
{
    int actions = 0, dismissals = 0;
    bool removedFirst = false;
    const BannerOptions options{.action = BannerAction{QStringLiteral("Log out"), [&] {
                                    ++actions;
                                    removedFirst = banners().isEmpty();
                                }},
                                .onDismissed = [&] { ++dismissals; }};

    // A timed-out banner ("Counted out" lasts 1100 ms) and one replaced by a new show run neither
    // callback.
    NotificationBar::show(page, QStringLiteral("Counted out"), options);
    clock.advance(5000);
    NotificationBar::show(page, QStringLiteral("Replaced"), options);
    clock.runDue();
    NotificationBar::show(page, QStringLiteral("Replacement"));
    clock.runDue();
    EXPECT_EQ(actions + dismissals, 0);

    NotificationBar::show(page, QStringLiteral("Pressed"), options);
    clock.runDue();
    // The action runs after the banner is already removed.
    QTest::mouseClick(banner()->findChild<PopButton *>(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(removedFirst);

    NotificationBar::show(page, QStringLiteral("Dismissed"), options);
    clock.runDue();
    // Dismiss runs onDismissed and not the action.
    QTest::mouseClick(dismissButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(banners().isEmpty());
}

TEST_F(NotificationBarTest, AStickyBannerWaitsForTheUser)
{
    NotificationBar::show(page, QStringLiteral("Your account is suspended"),
                          {.action = BannerAction{QStringLiteral("Log out"), [] {}}, .sticky = true});
    // Even after 60 s a sticky banner has no countdown and shows both Dismiss and the action
    // button.
    clock.advance(60000);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->findChild<QWidget *>(QStringLiteral("countdown")), nullptr);
    EXPECT_NE(dismissButton(), nullptr);
    EXPECT_NE(banner()->findChild<PopButton *>(), nullptr);
    // It sits at the top of the page and spans the navigator's full 800-pixel width.
    EXPECT_EQ(banner()->geometry().top(), 0);
    EXPECT_EQ(banner()->width(), 800);
}

TEST_F(NotificationBarTest, AContextOutsideAnyNavigatorShowsNothing)
{
    QWidget stranger;
    // A widget outside any navigator has no overlay to show in, so nothing appears.
    NotificationBar::show(&stranger, QStringLiteral("Nowhere"));
    clock.runDue();
    EXPECT_FALSE(NotificationBar::showing(QStringLiteral("Nowhere")));
    EXPECT_TRUE(banners().isEmpty());
}

TEST(NotificationBarLog, RecordsATrimmedTextOnceWithinTwoSeconds)
{
    test::FakeClock clock;
    // Blank text is ignored after trimming.
    NotificationBar::log(QStringLiteral("   "));
    EXPECT_FALSE(NotificationBar::lastLogged().has_value());
    NotificationBar::log(QStringLiteral("  Saved "));
    const QDateTime first = NotificationBar::lastLoggedAt();
    EXPECT_EQ(NotificationBar::lastLogged(), QStringLiteral("Saved"));
    clock.advance(1999);
    NotificationBar::log(QStringLiteral("Saved"));
    // Within 2000 ms the same text is not logged again, so the time stays; at exactly 2000 it is
    // logged anew.
    EXPECT_EQ(NotificationBar::lastLoggedAt(), first);
    clock.advance(1);
    NotificationBar::log(QStringLiteral("Saved"));
    EXPECT_EQ(NotificationBar::lastLoggedAt(), first.addMSecs(2000));
}
