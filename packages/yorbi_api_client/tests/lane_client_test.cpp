/*
 * Tests LaneClient, the shared HTTP client that spreads requests over lanes, each with a
 * connection of its own. There is a primary lane, a poll lane for the message poll, and at most
 * four extra lanes opened on demand. chooseLane and isPoll are checked as pure functions. The
 * fixture tests send real requests to the fake service and tell connections apart by the client
 * port it recorded. Time moves only when the fake clock advances, which steps the 90 s keep-warm
 * ticks and the 100 s idle close.
 */
#include "service_fixture.h"

namespace yorbi::test {
namespace {

using Kind = LaneChoice::Kind;

TEST(LaneChoiceTable, PicksTheFirstIdleLaneAndNeverAFifthExtra)
{
    // The numbers are how busy each lane is. An idle primary always wins, even for a poll request.
    // With the primary busy, a poll request takes an idle poll lane, but other requests never use
    // it. Next comes the first idle extra. With none idle and fewer than four extras, a new extra
    // opens. With four, the least busy extra is chosen, the first on ties: {2,1,3,1} picks index 1
    // and {1,1,1,1} picks index 0.
    const struct { int primary, poll; std::vector<int> extras; bool poll_request; LaneChoice expected; } cases[] = {
        {0, 0, {}, false, {Kind::Primary}},
        {0, 0, {}, true, {Kind::Primary}},
        {1, 0, {}, false, {Kind::NewExtra}},
        {1, 0, {}, true, {Kind::Poll}},
        {1, 1, {}, true, {Kind::NewExtra}},
        {1, 0, {1}, false, {Kind::NewExtra}},
        {1, 0, {1, 0, 1}, false, {Kind::Extra, 1}},
        {1, 0, {0, 0}, false, {Kind::Extra, 0}},
        {1, 0, {1, 1, 1}, false, {Kind::NewExtra}},
        {1, 0, {2, 1, 3, 1}, false, {Kind::Extra, 1}},
        {1, 0, {1, 1, 1, 1}, false, {Kind::Extra, 0}},
        {1, 0, {3, 2, 2, 4}, true, {Kind::Poll}},
        {1, 1, {3, 2, 2, 4}, true, {Kind::Extra, 1}},
    };
    for (const auto &c : cases) {
        const LaneChoice got = LaneClient::chooseLane(c.primary, c.poll, c.extras, c.poll_request);
        EXPECT_EQ(got, c.expected) << "primary " << c.primary << " poll " << c.poll << " extras " << c.extras.size()
                                   << " poll request " << c.poll_request << " got kind " << int(got.kind) << " extra " << got.extra;
    }
}

TEST(LaneChoiceTable, OnlyAGetOfMessagesWithAConnectionIdIsThePoll)
{
    const QUrl messages(QStringLiteral("https://api.example.com/api/messages"));
    // The header name matches in any case and at any place in the list, but the method must be
    // exactly "GET" and the path exactly /api/messages.
    EXPECT_TRUE(LaneClient::isPoll({"GET", messages, {{"X-Connection-ID", "7"}}, {}}));
    EXPECT_TRUE(LaneClient::isPoll({"GET", messages, {{"Accept", "*/*"}, {"x-connection-id", "7"}}, {}}));
    EXPECT_FALSE(LaneClient::isPoll({"GET", messages, {}, {}}));
    EXPECT_FALSE(LaneClient::isPoll({"POST", messages, {{"x-connection-id", "7"}}, {}}));
    EXPECT_FALSE(LaneClient::isPoll({"get", messages, {{"x-connection-id", "7"}}, {}}));
    EXPECT_FALSE(LaneClient::isPoll({"GET", QUrl(QStringLiteral("https://api.example.com/api/messages/1")),
                                     {{"x-connection-id", "7"}}, {}}));
}

class LaneClientTest : public ServiceFixture
{
protected:
    LaneClientTest()
    {
        // Each path answers with its own n, so every request is distinct and can be found by its
        // path.
        service.route("GET", QStringLiteral("/api/n/{n}"), [](const RecordedRequest &request, Json &) {
            return FakeAnswer::json({{"n", json::toStd(request.params.value(QStringLiteral("n")))}});
        });
    }

    HttpRequest get(const QString &path) const
    {
        // An absolute URL at the fake service's origin, with no headers and no body.
        return HttpRequest{"GET", QUrl(service.origin() + path), {}, {}};
    }

    quint16 portOf(const QString &path) const
    {
        const auto found = service.requestsTo("GET", path);
        // The port of the first request to the path, or 0 when none has arrived.
        return found.isEmpty() ? 0 : found.first().clientPort;
    }

    // Both fixed lanes have finished their requests: each runs its idle timer, beside the keep-warm timer.
    bool fixedLanesIdle() { return processUntil([&] { return clock.armedTimers() == 3; }); }

    // Keep-warm probes are HEAD requests for /robots.txt.
    int probes() const { return int(service.requestsTo("HEAD", QStringLiteral("/robots.txt")).size()); }

    // The process-wide client, the same one the fixture's ApiClient uses.
    LaneClient &lanes = SharedHttp::client();
};

TEST_F(LaneClientTest, ConcurrentRequestsGetALaneEachUpToFiveThenWaitInsideTheLeastBusyExtra)
{
    service.setFault("GET", QStringLiteral("/api/n/{n}"), Fault::hang());
    std::vector<QCoro::Task<HttpAnswer>> tasks;
    for (int n = 1; n <= 7; ++n)
        tasks.push_back(lanes.send(get(QStringLiteral("/api/n/%1").arg(n))));
    // Five requests hang on the service: one on the primary and four on new extras. The poll lane
    // is never chosen for these requests, so the sixth and seventh requests have to queue.
    ASSERT_TRUE(processUntil([&] { return service.heldCount() == 5; }));
    EXPECT_EQ(lanes.extraLaneCount(), 4);

    QSet<quint16> ports;
    for (int n = 1; n <= 5; ++n)
        ports.insert(portOf(QStringLiteral("/api/n/%1").arg(n)));
    EXPECT_EQ(ports.size(), 5) << "each of the first five has a connection of its own";
    // The sixth waits inside its lane instead of opening a sixth connection.
    EXPECT_TRUE(service.requestsTo("GET", QStringLiteral("/api/n/6")).isEmpty());

    // The faults are cleared first, so that the queued requests are answered instead of hanging
    // once they go out.
    service.clearFaults();
    service.releaseHeld();
    for (auto &task : tasks)
        EXPECT_EQ(await(std::move(task)).status, 200);
    // The sixth and seventh waited for the first and second extra lanes and went over their connections.
    EXPECT_EQ(portOf(QStringLiteral("/api/n/6")), portOf(QStringLiteral("/api/n/2")));
    EXPECT_EQ(portOf(QStringLiteral("/api/n/7")), portOf(QStringLiteral("/api/n/3")));
    // Extra lanes stay open after their requests finish.
    EXPECT_EQ(lanes.extraLaneCount(), 4);
}

TEST_F(LaneClientTest, ResetFailsTheRunningRequestsWithTheClientsErrorAndStartsFreshLanes)
{
    // Only the first two requests hang, so /n/3 is answered after the reset.
    service.setFault("GET", QStringLiteral("/api/n/{n}"), Fault::hang().times(2));
    auto first = lanes.send(get(QStringLiteral("/api/n/1")));
    auto second = lanes.send(get(QStringLiteral("/api/n/2")));
    ASSERT_TRUE(processUntil([&] { return service.heldCount() == 2; }));

    SharedHttp::reset();
    for (auto *task : {&first, &second}) {
        try {
            await(std::move(*task));
            ADD_FAILURE() << "the request survived the reset";
        } catch (const HttpError &error) {
            // A reset fails the requests as cancelled, which is a different error from a time-out.
            EXPECT_EQ(error.code(), QNetworkReply::OperationCanceledError);
            EXPECT_FALSE(error.isTimeout());
        }
    }
    // The reset drops every extra lane, and the next request goes out on a new connection.
    EXPECT_EQ(lanes.extraLaneCount(), 0);
    EXPECT_EQ(await(lanes.send(get(QStringLiteral("/api/n/3")))).status, 200);
    const quint16 fresh = portOf(QStringLiteral("/api/n/3"));
    EXPECT_NE(fresh, portOf(QStringLiteral("/api/n/1")));
    EXPECT_NE(fresh, portOf(QStringLiteral("/api/n/2")));
}

TEST_F(LaneClientTest, ARequestPastItsLimitFailsButKeepsItsLaneUntilTheAnswerComes)
{
    service.setFault("GET", QStringLiteral("/api/n/1"), Fault::hang());
    auto late = lanes.send(get(QStringLiteral("/api/n/1")), std::chrono::seconds(8));
    ASSERT_TRUE(received(1));
    // Exactly the 8 s limit passes, and the request fails while its answer is still held.
    clock.advance(8000);
    try {
        await(std::move(late));
        ADD_FAILURE() << "no time-out";
    } catch (const HttpError &error) {
        EXPECT_TRUE(error.isTimeout());
    }
    // The primary lane is still busy, so the next request opens an extra lane.
    EXPECT_EQ(await(lanes.send(get(QStringLiteral("/api/n/2")))).status, 200);
    EXPECT_EQ(lanes.extraLaneCount(), 1);
    // The extra lane has a connection of its own, apart from the one the timed-out request still
    // occupies.
    EXPECT_NE(portOf(QStringLiteral("/api/n/2")), portOf(QStringLiteral("/api/n/1")));
}

TEST_F(LaneClientTest, KeepWarmProbesTheFixedLanesThatWereIdleFor90SecondsWhileRequestsAreRecent)
{
    await(lanes.send(get(QStringLiteral("/api/n/1"))));
    clock.advance(85000);
    await(lanes.send(get(QStringLiteral("/api/n/2"))));
    // The tick at 90 s: the primary lane carried a request 5 s ago; the poll lane never did.
    clock.advance(5000);
    ASSERT_TRUE(processUntil([&] { return probes() == 1; }));
    const RecordedRequest pollProbe = service.requestsTo("HEAD", QStringLiteral("/robots.txt")).first();
    // The poll lane's probe used a connection other than the primary's.
    EXPECT_NE(pollProbe.clientPort, portOf(QStringLiteral("/api/n/1")));
    EXPECT_FALSE(pollProbe.header("Authorization").has_value());
    EXPECT_FALSE(pollProbe.header("X-App-In-Front").has_value());
    // Waits for the lanes to settle after the probe, so the next tick sees them idle.
    ASSERT_TRUE(fixedLanesIdle());

    // The tick at 180 s comes 95 s after the last request: both fixed lanes are probed, the primary
    // over the connection it kept.
    clock.advance(90000);
    // One earlier probe plus one for each fixed lane.
    ASSERT_TRUE(processUntil([&] { return probes() == 3; }));
    QSet<quint16> probePorts;
    for (const RecordedRequest &probe : service.requestsTo("HEAD", QStringLiteral("/robots.txt")))
        probePorts.insert(probe.clientPort);
    EXPECT_TRUE(probePorts.contains(portOf(QStringLiteral("/api/n/1"))));
    // The primary kept its connection through 85 idle seconds, which is under the 100 s close.
    EXPECT_EQ(portOf(QStringLiteral("/api/n/2")), portOf(QStringLiteral("/api/n/1")));
}

TEST_F(LaneClientTest, KeepWarmSendsNothingAtATick100SecondsAfterTheLastRequest)
{
    await(lanes.send(get(QStringLiteral("/api/n/1"))));
    clock.advance(80000);
    await(lanes.send(get(QStringLiteral("/api/n/2"))));
    clock.advance(10000);
    // The first tick at 90 s probes only the poll lane, because the primary carried a request 10 s
    // earlier.
    ASSERT_TRUE(processUntil([&] { return probes() == 1; }));
    clock.advance(90000);
    // A probe would need a few turns of the event loop to arrive; a later request proves they passed.
    await(lanes.send(get(QStringLiteral("/api/n/3"))));
    // The tick at 180 s comes 100 s after the request at 80 s and sends nothing.
    EXPECT_EQ(probes(), 1);
    EXPECT_EQ(service.requests().last().path, QStringLiteral("/api/n/3"));
}

TEST_F(LaneClientTest, ALaneClosesItsConnectionAfter100IdleSeconds)
{
    await(lanes.send(get(QStringLiteral("/api/n/1"))));
    // The keep-warm probe at 90 s reuses the connection; no tick after it follows recent requests.
    clock.advance(90000);
    // At 90 s both fixed lanes have been idle for 90 s and the request is recent, so both are
    // probed.
    ASSERT_TRUE(processUntil([&] { return probes() == 2; }));
    ASSERT_TRUE(fixedLanesIdle());
    // This is 99 s after the probe but 189 s after /n/1, and the connection is still open. So the
    // idle count started again with the probe.
    clock.advance(99000);
    await(lanes.send(get(QStringLiteral("/api/n/2"))));
    EXPECT_EQ(portOf(QStringLiteral("/api/n/2")), portOf(QStringLiteral("/api/n/1"))) << "closed too early";
    // 100 idle seconds after /n/2 the connection closes, and /n/3 opens a new one.
    clock.advance(100000);
    await(lanes.send(get(QStringLiteral("/api/n/3"))));
    EXPECT_NE(portOf(QStringLiteral("/api/n/3")), portOf(QStringLiteral("/api/n/1")));
}

} // namespace
} // namespace yorbi::test
