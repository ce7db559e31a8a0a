/*
 * Tests FakeClock and the platform::Timer, Clock::wait and singleShot calls that run on it. While
 * a FakeClock lives, time moves only through advance(), which fires due timers in order of their
 * due times, with repeating ones firing once per period. Timers that are stopped, destroyed, left
 * behind by their clock or tied to a deleted context never fire.
 */
#include "platform/clock.h"

#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

using namespace yorbi;
using namespace std::chrono_literals;

TEST(FakeClock, FiresTimersInDueOrderAtTheirOwnTimes)
{
    test::FakeClock clock;
    const qint64 start = clock.nowMs();
    QList<QPair<QString, qint64>> fired;
    platform::Timer slow, fast, repeating;
    slow.setSingleShot(true);
    fast.setSingleShot(true);
    QObject::connect(&slow, &platform::Timer::timeout, [&] { fired.append({QStringLiteral("slow"), clock.nowMs() - start}); });
    QObject::connect(&fast, &platform::Timer::timeout, [&] { fired.append({QStringLiteral("fast"), clock.nowMs() - start}); });
    QObject::connect(&repeating, &platform::Timer::timeout, [&] { fired.append({QStringLiteral("tick"), clock.nowMs() - start}); });
    slow.start(250ms);
    fast.start(100ms);
    repeating.start(120ms);

    clock.advance(99);
    EXPECT_TRUE(fired.isEmpty());
    // Advancing 201 more reaches 300 ms: fast fires at 100, the repeating timer at 120 and 240,
    // and slow at 250, while the next tick, at 360, stays pending.
    clock.advance(201);
    using Fire = QPair<QString, qint64>;
    EXPECT_EQ(fired, (QList<Fire>{{QStringLiteral("fast"), 100}, {QStringLiteral("tick"), 120},
                                  {QStringLiteral("tick"), 240}, {QStringLiteral("slow"), 250}}));
    EXPECT_FALSE(slow.isActive());
    EXPECT_TRUE(repeating.isActive());
    EXPECT_EQ(clock.nowMs() - start, 300);
}

TEST(FakeClock, StoppedOrDestroyedTimersNeverFire)
{
    test::FakeClock clock;
    int fired = 0;
    platform::Timer stopped;
    QObject::connect(&stopped, &platform::Timer::timeout, [&] { ++fired; });
    stopped.start(10ms);
    stopped.stop();
    {
        platform::Timer gone;
        QObject::connect(&gone, &platform::Timer::timeout, [&] { ++fired; });
        gone.start(10ms);
    }
    clock.advance(100);
    EXPECT_EQ(fired, 0);
    // Neither timer is left armed on the clock, the destroyed one included.
    EXPECT_EQ(clock.armedTimers(), 0);
}

TEST(FakeClock, ATimerThatOutlivesItsClockIsLeftUnarmed)
{
    platform::Timer survivor;
    int fired = 0;
    QObject::connect(&survivor, &platform::Timer::timeout, [&] { ++fired; });
    {
        test::FakeClock first;
        survivor.start(10ms);
    }
    // A timer started under a clock that is gone counts as stopped.
    EXPECT_FALSE(survivor.isActive());
    survivor.stop(); // must not reach the clock that is gone
    test::FakeClock second;
    // A later clock can arm the same timer again.
    survivor.start(10ms);
    second.advance(10);
    EXPECT_EQ(fired, 1);
}

TEST(FakeClock, WaitsCompleteOnlyWhenTimeIsAdvanced)
{
    test::FakeClock clock;
    bool done = false;
    auto waiter = [&]() -> QCoro::Task<> {
        co_await platform::Clock::wait(5000ms);
        done = true;
    };
    // The coroutine runs up to its co_await and stays suspended until the clock passes 5000 ms.
    waiter();
    clock.advance(4999);
    EXPECT_FALSE(done);
    clock.advance(1);
    EXPECT_TRUE(done);
}

TEST(FakeClock, SingleShotIsDroppedWithItsContext)
{
    test::FakeClock clock;
    int fired = 0;
    auto *context = new QObject;
    platform::Timer::singleShot(50ms, context, [&] { ++fired; });
    // A null context does not drop the callback; only the one tied to the deleted context is lost.
    platform::Timer::singleShot(50ms, nullptr, [&] { ++fired; });
    delete context;
    clock.advance(50);
    EXPECT_EQ(fired, 1);
}
