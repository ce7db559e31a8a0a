/*
 * Checks the status pill registry and the chips and badge that show the pills that are on. Each
 * pill ties an id to a listenable state and an optional turn-off action. pill() builds a pill on a
 * Switch; its turn-off waits 500 ms on the fake clock and then clears the switch or throws. The
 * tests cover registration order and replacement, chip labels and ink colour, and one turn-off at
 * a time with a busy mark. They also cover the banner shown on failure and which pill the badge
 * shows.
 */
#include "yorbi_ui/yorbi_status_pills.h"

#include "yorbi_ui/notification_bar.h"

#include "core/message_error.h"
#include "platform/clock.h"
#include "tests/support/fake_clock.h"

#include "kit_route_fixture.h"

#include <QPushButton>

namespace yorbi {
namespace {

// A state the test switches, like appearing offline.
class Switch : public ChangeNotifier
{
public:
    // Listeners are told after the value is stored, so they read the new state.
    void set(bool value)
    {
        on = value;
        notifyListeners();
    }
    bool on = false;
};

// The clock outlives the navigator, whose banners keep timers on it.
struct WithFakeClock
{
    test::FakeClock clock;
};

// WithFakeClock is the first base, so its clock is built before and destroyed after the navigator
// of KitRouteTest.
class YorbiStatusPillsTest : public WithFakeClock, public test::KitRouteTest
{
public:
    YorbiStatusPill pill(const QString &id, Switch &state, QColor colour = QColor(0x42, 0x42, 0x42))
    {
        YorbiStatusPill made;
        made.id = id;
        made.listenable = &state;
        // The lambdas keep a reference to the Switch, so it must outlive the pill and everything
        // holding a copy of it.
        made.isOn = [&state] { return state.on; };
        made.icon = YorbiGlyph::material(MaterialGlyph::visibilityOff);
        made.label = [id](QWidget *) { return QStringLiteral("Label of ") + id; };
        made.colour = colour;
        made.offLabel = QStringLiteral("Appear online");
        made.turnOff = [this, &state](QWidget *) { return slowTurnOff(&state); };
        return made;
    }

    QCoro::Task<> slowTurnOff(Switch *state)
    {
        ++turnOffs;
        // Waits on the fake clock, so the call stays busy until the test advances time by 500.
        co_await platform::Clock::wait(std::chrono::milliseconds(500));
        if (fail)
            throw MessageError(QStringLiteral("The server said no."));
        state->set(false);
    }

    int turnOffs = 0;
    bool fail = false;
};

TEST_F(YorbiStatusPillsTest, RegistryKeepsOrderAndRaisesItsCounter)
{
    Switch everyone, some;
    const int before = YorbiStatusPills::changes().value();
    EXPECT_FALSE(YorbiStatusPills::has());
    YorbiStatusPills::add(pill(QStringLiteral("appear_offline.some"), some));
    EXPECT_FALSE(YorbiStatusPills::has());
    YorbiStatusPills::add(pill(QStringLiteral("appear_offline.everyone"), everyone));
    EXPECT_TRUE(YorbiStatusPills::has());
    // Each add raises the counter by one.
    EXPECT_EQ(YorbiStatusPills::changes().value(), before + 2);

    EXPECT_TRUE(YorbiStatusPills::on().isEmpty());
    everyone.set(true);
    some.set(true);
    QStringList ids;
    for (const YorbiStatusPill &p : YorbiStatusPills::on())
        ids << p.id;
    // on() keeps registration order, not the order in which the switches turned on.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("appear_offline.some"), QStringLiteral("appear_offline.everyone")}));

    // Replacing keeps the place.
    YorbiStatusPill replaced = pill(QStringLiteral("appear_offline.some"), some);
    replaced.offLabel = QStringLiteral("Replaced");
    // Adding a pill whose id is already present replaces it in its place, so the count of sources
    // stays 2.
    YorbiStatusPills::add(replaced);
    EXPECT_EQ(YorbiStatusPills::on().at(0).offLabel, QStringLiteral("Replaced"));
    EXPECT_EQ(YorbiStatusPills::sources().size(), 2);
}

TEST_F(YorbiStatusPillsTest, ChipOpensTheSettingOnlyWhenThereIsOne)
{
    Switch state;
    YorbiStatusPill plain = pill(QStringLiteral("appear_offline.some"), state, QColor(Qt::yellow));
    const PinnedChip chip = YorbiStatusPills::chipFor(home, plain);
    // Without openSetting the chip has no tap action, and its label names only the pill.
    EXPECT_FALSE(chip.onTap);
    EXPECT_EQ(chip.semanticsLabel, QStringLiteral("Label of appear_offline.some"));
    // Black ink on the yellow pill, white on the dark one at 0x30.
    EXPECT_EQ(chip.ink, QColor(Qt::black));

    YorbiStatusPill opening = pill(QStringLiteral("appear_offline.everyone"), state, QColor(0x30, 0x30, 0x30));
    opening.openSetting = [](toolkit::Navigator *) {};
    const PinnedChip withSetting = YorbiStatusPills::chipFor(home, opening);
    EXPECT_TRUE(withSetting.onTap);
    EXPECT_EQ(withSetting.semanticsLabel, QStringLiteral("Label of appear_offline.everyone. Open its setting"));
    EXPECT_EQ(withSetting.ink, QColor(Qt::white));
}

TEST_F(YorbiStatusPillsTest, TurningOffRunsOnceAtATimeAndTheBarFollows)
{
    Switch state;
    state.on = true;
    PinnedChips chips(new QWidget);
    EXPECT_FALSE(chips.isBarShown());
    YorbiStatusPills::add(pill(QStringLiteral("appear_offline.everyone"), state));
    ASSERT_TRUE(chips.isBarShown());
    ASSERT_EQ(chips.chips().size(), 1);

    QCoro::Task<> first = YorbiStatusPills::turnOff(home, pill(QStringLiteral("appear_offline.everyone"), state));
    // The second turn-off finds the id busy and ends at once without calling turnOff, so turnOffs
    // stays 1.
    test::await(YorbiStatusPills::turnOff(home, pill(QStringLiteral("appear_offline.everyone"), state)));
    EXPECT_EQ(turnOffs, 1);
    EXPECT_TRUE(YorbiStatusPills::isBusy(QStringLiteral("appear_offline.everyone")));
    ASSERT_EQ(chips.chips().size(), 1);
    // While busy, the chip is marked busy and its off part is disabled.
    EXPECT_TRUE(chips.chips().at(0)->chip().busy);
    EXPECT_FALSE(chips.chips().at(0)->offPart()->isEnabled());

    clock.advance(500);
    test::await(std::move(first));
    EXPECT_FALSE(YorbiStatusPills::isBusy(QStringLiteral("appear_offline.everyone")));
    // After 500 ms the switch is cleared, no pill is on and the bar hides.
    EXPECT_FALSE(chips.isBarShown());
}

TEST_F(YorbiStatusPillsTest, FailedTurnOffShowsTheBannerAndClearsTheBusyMark)
{
    Switch state;
    state.on = true;
    fail = true;
    YorbiStatusPill appearOffline = pill(QStringLiteral("appear_offline.everyone"), state);
    YorbiStatusPills::add(appearOffline);
    QCoro::Task<> running = YorbiStatusPills::turnOff(home, appearOffline);
    clock.advance(500);
    test::await(std::move(running));
    EXPECT_FALSE(YorbiStatusPills::isBusy(appearOffline.id));
    // The failed call leaves the switch on and drops the busy mark.
    EXPECT_TRUE(state.on);
    // The banner text is a fixed lead followed by the error's message.
    const QString banner = QStringLiteral("Couldn't turn it off. The server said no.");
    test::processUntil([&] { return NotificationBar::showing(banner); }, 500);
    EXPECT_TRUE(NotificationBar::showing(banner));
}

TEST_F(YorbiStatusPillsTest, BadgeShowsTheFirstBadgePillAndNamesThemAll)
{
    Switch a, b, c;
    YorbiStatusPill first = pill(QStringLiteral("first"), a, QColor(Qt::red));
    first.badge = true;
    YorbiStatusPill notBadge = pill(QStringLiteral("plain"), b);
    YorbiStatusPill second = pill(QStringLiteral("second"), c, QColor(Qt::blue));
    second.badge = true;
    YorbiStatusBadge badge(new QWidget);
    YorbiStatusPills::add(first);
    YorbiStatusPills::add(notBadge);
    YorbiStatusPills::add(second);
    // No pill is on yet, so the badge shows none.
    EXPECT_FALSE(badge.shownPill());
    b.set(true);
    c.set(true);
    ASSERT_TRUE(badge.shownPill());
    // "plain" is on but is not a badge pill, so "second" shows.
    EXPECT_EQ(badge.shownPill()->id, QStringLiteral("second"));
    a.set(true);
    // Once "first" is on, it wins by registration order.
    EXPECT_EQ(badge.shownPill()->id, QStringLiteral("first"));
    // The name joins the labels of the badge pills that are on with ". ", leaving out "plain".
    EXPECT_EQ(badge.accessibleName(), QStringLiteral("Label of first. Label of second"));
}

} // namespace
} // namespace yorbi
