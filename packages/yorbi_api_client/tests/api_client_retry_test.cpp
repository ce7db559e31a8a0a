/*
 * Tests ApiClient's retries on a fake clock. Failed connections and timed-out attempts are retried
 * 5 s later and then every 10 s, and a new attempt is scheduled only while fewer than 20 s have
 * passed. Time-outs of POST and PATCH are not repeated, and error statuses are not retried at all.
 * Giving up marks ServerReachability unreachable. nextTimerIn checks the next pending wait before
 * the clock is advanced, so each wait is asserted exactly.
 */
#include "service_fixture.h"

#include "yorbi_api_client/services/server_reachability.h"

namespace yorbi::test {
namespace {

using namespace std::chrono_literals;

class ApiClientRetry : public ServiceFixture
{
protected:
    ApiClientRetry() { service.route("*", QStringLiteral("/api/thing"), FakeAnswer::json({{"ok", true}})); }

    // Shared check for giving up: the unreachable kind, status 0, the fixed message, and
    // reachability switched off.
    void expectUnreachable(QCoro::Task<Json> task)
    {
        try {
            await(std::move(task));
            ADD_FAILURE() << "the call succeeded";
        } catch (const ApiException &error) {
            EXPECT_EQ(error.kind, ApiError::unreachable);
            EXPECT_EQ(error.status, 0);
            EXPECT_EQ(error.detail(), QStringLiteral("127.0.0.1 isn\u2019t answering right now. We\u2019ll keep trying."));
        }
        EXPECT_FALSE(ServerReachability::instance().reachable());
    }
};

TEST_F(ApiClientRetry, FailedConnectionsAreTriedAfter5ThenEvery10SecondsWhileUnder20Seconds)
{
    service.setFault("GET", QStringLiteral("/api/thing"), Fault::breakConnection());
    // A 3 s limit keeps the attempts' own timers apart from the 5 s and 10 s waits.
    ApiClient client = api(3s);
    const QDateTime start = clock.now();
    auto task = client.get(QStringLiteral("/api/thing"));
    // Waits of 5000, 10000 and 10000 ms put the attempts at 0, 5000, 15000 and 25000. After the
    // failure at 25000, 25 s have passed, so no further attempt follows.
    for (qint64 wait : {5000, 10000, 10000}) {
        ASSERT_TRUE(nextTimerIn(wait));
        clock.advance(wait);
    }
    expectUnreachable(std::move(task));
    EXPECT_EQ(offsetsOf("GET", QStringLiteral("/api/thing"), start), (QList<qint64>{0, 5000, 15000, 25000}));
}

TEST_F(ApiClientRetry, AConnectionRefusedOutrightIsRetriedTheSameWay)
{
    service.setRefusingConnections(true);
    ApiClient client = api(3s);
    auto task = client.get(QStringLiteral("/api/thing"));
    ASSERT_TRUE(nextTimerIn(5000));
    clock.advance(5000);
    ASSERT_TRUE(nextTimerIn(10000));
    // The service recovers before the third attempt. Offsets are measured from that attempt's
    // time, so the single 0 proves it came exactly 10 s later and was the last.
    service.setRefusingConnections(false);
    const QDateTime recovered = clock.now().addMSecs(10000);
    clock.advance(10000);
    EXPECT_EQ(await(std::move(task)), (Json{{"ok", true}}));
    EXPECT_EQ(offsetsOf("GET", QStringLiteral("/api/thing"), recovered), (QList<qint64>{0}));
    // A successful answer switches reachability back on.
    EXPECT_TRUE(ServerReachability::instance().reachable());
}

TEST_F(ApiClientRetry, TimedOutAttemptsOfAGetAreRepeatedUntil20SecondsPassed)
{
    service.setFault("GET", QStringLiteral("/api/thing"), Fault::hang());
    ApiClient client = api(10s);
    const QDateTime start = clock.now();
    auto task = client.get(QStringLiteral("/api/thing"));
    // The first attempt hangs until its 10 s limit and is retried at 15000, since 15 s is under
    // 20. The retry times out at 25000, so the client gives up after two attempts.
    ASSERT_TRUE(received(1));
    clock.advance(10000);
    ASSERT_TRUE(nextTimerIn(5000));
    clock.advance(5000);
    ASSERT_TRUE(received(2));
    clock.advance(10000);
    expectUnreachable(std::move(task));
    EXPECT_EQ(offsetsOf("GET", QStringLiteral("/api/thing"), start), (QList<qint64>{0, 15000}));
    EXPECT_EQ(start.msecsTo(clock.now()), 25000);
}

struct TimeOutCase
{
    const char *method;
    int attempts;

    // Names the failing case by its method in gtest output.
    friend void PrintTo(const TimeOutCase &c, std::ostream *out) { *out << c.method; }
};

class ApiClientTimeOut : public ApiClientRetry, public ::testing::WithParamInterface<TimeOutCase>
{
};

TEST_P(ApiClientTimeOut, ATimedOutPostOrPatchIsNotRepeatedButOtherMethodsAre)
{
    const TimeOutCase c = GetParam();
    service.setFault(c.method, QStringLiteral("/api/thing"), Fault::hang());
    ApiClient client = api(10s);
    auto task = client.send(c.method, QStringLiteral("/api/thing"), Json::object());
    ASSERT_TRUE(received(1));
    clock.advance(10000);
    // Only the methods with two expected attempts get the 5 s wait and a second 10 s time-out.
    if (c.attempts == 2) {
        ASSERT_TRUE(nextTimerIn(5000));
        clock.advance(5000);
        ASSERT_TRUE(received(2));
        clock.advance(10000);
    }
    expectUnreachable(std::move(task));
    EXPECT_EQ(service.requestsTo(c.method, QStringLiteral("/api/thing")).size(), c.attempts);
}

INSTANTIATE_TEST_SUITE_P(Methods, ApiClientTimeOut,
                         ::testing::Values(TimeOutCase{"POST", 1}, TimeOutCase{"PATCH", 1}, TimeOutCase{"DELETE", 2},
                                           TimeOutCase{"PUT", 2}),
                         [](const auto &test) { return std::string(test.param.method); });

TEST_F(ApiClientRetry, AClientWithA60SecondLimitGivesUpAfterOneTimedOutAttempt)
{
    service.setFault("GET", QStringLiteral("/api/thing"), Fault::hang());
    ApiClient client = api(60s);
    auto task = client.get(QStringLiteral("/api/thing"));
    ASSERT_TRUE(received(1));
    // A single 60 s time-out already passes 20 s, so no retry is scheduled.
    clock.advance(60000);
    expectUnreachable(std::move(task));
    EXPECT_EQ(service.requests().size(), 1);
    // Giving up starts the reachability probes.
    EXPECT_EQ(clock.msUntilNext(), 10000);
}

TEST_F(ApiClientRetry, AnErrorStatusIsAnAnswerAndIsNotRetried)
{
    // The server is marked unreachable first, so the test shows that a 500 answer counts as
    // answered and restores reachability.
    ServerReachability::instance().unanswered();
    service.setFault("GET", QStringLiteral("/api/thing"), Fault::serverError(500));
    ApiClient client = api();
    try {
        await(client.get(QStringLiteral("/api/thing")));
        ADD_FAILURE() << "the call succeeded";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.kind, ApiError::server);
        EXPECT_EQ(error.status, 500);
        EXPECT_EQ(error.detail(), QStringLiteral("127.0.0.1 could not do that (500)."));
    }
    EXPECT_EQ(service.requests().size(), 1);
    EXPECT_TRUE(ServerReachability::instance().reachable());
}

TEST_F(ApiClientRetry, AResetByOneCallCountsAsAFailedAttemptOfAnotherInFlight)
{
    // times(1) limits each fault to the first matching request, so the retries meet the normal
    // routes.
    service.setFault("GET", QStringLiteral("/api/slow"), Fault::hang().times(1));
    service.route("GET", QStringLiteral("/api/slow"), FakeAnswer::json({{"slow", true}}));
    service.setFault("POST", QStringLiteral("/api/thing"), Fault::breakConnection().times(1));
    ApiClient client = api(3s);
    auto slow = client.get(QStringLiteral("/api/slow"));
    ASSERT_TRUE(received(1));
    auto failing = client.post(QStringLiteral("/api/thing"), Json::object());
    // The POST's failure resets the lanes, which cuts the GET; the GET tries again 5 s later.
    ASSERT_TRUE(nextTimerIn(5000));
    clock.advance(5000);
    EXPECT_EQ(await(std::move(slow)), (Json{{"slow", true}}));
    // The POST's broken connection is retried as well and gets the normal answer, while the GET is
    // sent twice in total.
    EXPECT_EQ(await(std::move(failing)), (Json{{"ok", true}}));
    EXPECT_EQ(service.requestsTo("GET", QStringLiteral("/api/slow")).size(), 2);
}

} // namespace
} // namespace yorbi::test
