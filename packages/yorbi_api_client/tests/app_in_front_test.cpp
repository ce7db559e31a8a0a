/*
 * Tests AppInFront, which gives whether the application is in front both as a boolean and as the
 * flag string "1" or "0". Before any lifecycle state is reported, it follows whether a window is
 * shown. Once platform::AppLifecycle reports a state, that state decides. The first test needs no
 * state to have been reported yet in this process.
 */
#include "yorbi_api_client/services/app_in_front.h"

#include "platform/app_lifecycle.h"
#include "tests/support/async.h"

#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

using State = platform::AppLifecycle::State;

TEST(AppInFront, BeforeAnyLifecycleStateItFollowsWhetherAWindowIsShown)
{
    EXPECT_EQ(AppInFront::now(), false);
    EXPECT_EQ(AppInFront::flag(), QStringLiteral("0"));
    QWidget window;
    window.show();
    ASSERT_TRUE(test::processUntil([] { return AppInFront::now() == true; }));
    EXPECT_EQ(AppInFront::flag(), QStringLiteral("1"));
}

// Resumed and Inactive count as in front, while Hidden, Paused and Detached do not. The last
// Resumed shows that the flag comes back after Detached.
TEST(AppInFront, TheLifecycleStateDecidesOnceReported)
{
    const struct { State state; const char *flag; } cases[] = {
        {State::Resumed, "1"}, {State::Inactive, "1"}, {State::Hidden, "0"}, {State::Paused, "0"},
        {State::Detached, "0"}, {State::Resumed, "1"},
    };
    for (const auto &c : cases) {
        platform::AppLifecycle::instance().report(c.state);
        EXPECT_EQ(AppInFront::flag(), QString::fromLatin1(c.flag)) << int(c.state);
    }
}

} // namespace
} // namespace yorbi
