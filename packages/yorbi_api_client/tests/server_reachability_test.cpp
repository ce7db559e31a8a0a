/*
 * Tests ServerReachability. After unanswered() the server counts as unreachable, and a HEAD probe
 * for /robots.txt goes out every 10 s. Any answer, even 404, makes it reachable again and stops
 * the probing. A 503 changes nothing. A probe with no answer within 8 s resets the shared client,
 * and probing goes on. ChangeNotifier::changed is emitted when reachable() flips.
 */
#include "service_fixture.h"

#include "yorbi_api_client/services/server_reachability.h"

#include <QSignalSpy>

namespace yorbi::test {
namespace {

class ServerReachabilityTest : public ServiceFixture
{
protected:
    int probes() const { return int(service.requestsTo("HEAD", QStringLiteral("/robots.txt")).size()); }

    ServerReachability &reachability = ServerReachability::instance();
};

TEST_F(ServerReachabilityTest, AProbeAnswered404CountsAsAnsweredAndStopsTheProbes)
{
    service.route("HEAD", QStringLiteral("/robots.txt"), FakeAnswer::empty(404));
    QSignalSpy changes(&reachability, &ChangeNotifier::changed);
    reachability.unanswered();
    // A second call while already unreachable emits no second change.
    reachability.unanswered();
    EXPECT_FALSE(reachability.reachable());
    EXPECT_EQ(changes.count(), 1);
    // The first probe is due 10 s later.
    EXPECT_EQ(clock.msUntilNext(), 10000);

    clock.advance(10000);
    ASSERT_TRUE(processUntil([&] { return reachability.reachable(); }));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(probes(), 1);
    // No probe timer is left: only the keep-warm timer of the client, 90 s away.
    EXPECT_EQ(clock.msUntilNext(), 90000);
}

TEST_F(ServerReachabilityTest, AProbeAnswered503ChangesNothingAndTheNextFollows10SecondsLater)
{
    service.setFault("HEAD", QStringLiteral("/robots.txt"), Fault::serverError(503));
    reachability.unanswered();
    clock.advance(10000);
    // Waits for the 503 answer and for the next probe to be armed 10 s out.
    ASSERT_TRUE(processUntil([&] { return probes() == 1 && clock.msUntilNext() == 10000; }));
    EXPECT_FALSE(reachability.reachable());
    clock.advance(10000);
    ASSERT_TRUE(processUntil([&] { return probes() == 2; }));
    EXPECT_FALSE(reachability.reachable());
}

TEST_F(ServerReachabilityTest, AProbeWithoutAnAnswerIn8SecondsResetsTheClientAndProbingGoesOn)
{
    // Only the first probe hangs, so the second one is answered.
    service.setFault("HEAD", QStringLiteral("/robots.txt"), Fault::hang().times(1));
    reachability.unanswered();
    clock.advance(10000);
    ASSERT_TRUE(processUntil([&] { return service.heldCount() == 1; }));
    // The probe's 8 s limit expires here.
    clock.advance(8000);
    // The reset closes the connection the probe hung on.
    ASSERT_TRUE(processUntil([&] { return service.heldCount() == 0; }));
    EXPECT_FALSE(reachability.reachable());
    // 8 s plus 2 s brings the clock to 10 s after the first probe, when the second probe goes out.
    clock.advance(2000);
    ASSERT_TRUE(processUntil([&] { return reachability.reachable(); }));
    EXPECT_EQ(probes(), 2);
}

} // namespace
} // namespace yorbi::test
