/*
 * Routes each request to a lane according to how many requests each lane has in flight, then
 * awaits the lane call until it settles or an optional limit runs out. The first send creates a
 * keep-warm timer. From then on, the timer pings idle fixed lanes with a HEAD request, but only
 * while sends are recent. reset installs fresh lanes and then closes the old ones.
 */
#include "yorbi_api_client/services/shared_http_io.h"

#include "yorbi_api_client/services/lane.h"
#include "yorbi_api_client/services/service_origin.h"

#include <QCoreApplication>

#include <coroutine>

namespace yorbi {

namespace {

// Resumes the awaiting coroutine when the call settles or the timer fires, whichever is first.
// Both resume through the event loop, never from inside the network code that settled the call.
struct SettledOrTimedOut
{
    LaneCall *call;
    platform::Timer *timer;

    bool await_ready() const { return call->isSettled(); }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        // Both the settle signal and the timeout may arrive. The shared flag lets only the first
        // one resume the coroutine, and the later one returns without resuming it a second time.
        auto resumed = std::make_shared<bool>(false);
        auto resume = [resumed, handle] {
            if (std::exchange(*resumed, true))
                return;
            handle.resume();
        };
        // Queued connections run the resume on a later pass of the event loop, not inside the
        // emit.
        QObject::connect(call, &LaneCall::settled, QCoreApplication::instance(), resume, Qt::QueuedConnection);
        QObject::connect(timer, &platform::Timer::timeout, QCoreApplication::instance(), resume, Qt::QueuedConnection);
    }
    void await_resume() const {}
};

QCoro::Task<HttpAnswer> outcomeOf(std::shared_ptr<LaneCall> call, std::optional<std::chrono::milliseconds> limit)
{
    // A call that has already settled skips the timer and returns its outcome at once.
    if (!call->isSettled()) {
        platform::Timer timer;
        timer.setSingleShot(true);
        // Without a limit the timer never starts, so only settling can resume the coroutine.
        if (limit)
            timer.start(*limit);
        co_await SettledOrTimedOut{call.get(), &timer};
    }
    // The call is still unsettled only if the timer fired, which can happen only when a limit was
    // given. For example, a 3000 ms limit throws timedOut(3000 ms).
    if (!call->isSettled())
        throw HttpError::timedOut(*limit);
    co_return call->outcome();
}

qint64 msSince(const QDateTime &then)
{
    return then.msecsTo(platform::Clock::instance().now());
}

} // namespace

LaneClient::LaneClient()
    : m_primary(std::make_unique<Lane>())
    , m_poll(std::make_unique<Lane>())
    , m_lastActivity(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
}

LaneClient::~LaneClient() = default;

QCoro::Task<HttpAnswer> LaneClient::send(HttpRequest request, std::optional<std::chrono::milliseconds> limit)
{
    // Each send refreshes the activity time that keepWarm checks against keepWarmWhileActive.
    m_lastActivity = platform::Clock::instance().now();
    // The timer is created once, on the first send, and repeats every keepWarmEvery for the life
    // of this client.
    if (!m_keepWarmTimer) {
        m_keepWarmTimer = std::make_unique<platform::Timer>();
        QObject::connect(m_keepWarmTimer.get(), &platform::Timer::timeout, m_keepWarmTimer.get(), [this] { keepWarm(); });
        m_keepWarmTimer->start(keepWarmEvery);
    }
    std::shared_ptr<LaneCall> call = laneFor(request).send(std::move(request));
    co_return co_await outcomeOf(std::move(call), limit);
}

bool LaneClient::isPoll(const HttpRequest &request)
{
    if (request.method != "GET" || request.url.path() != QLatin1String("/api/messages"))
        return false;
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [](const auto &header) { return header.first.toLower() == "x-connection-id"; });
}

// Tried in order: an idle primary lane, then the idle poll lane (for long polls only), then the
// first idle extra. Once maxExtras extras exist it picks the least-loaded extra, and otherwise it
// asks for a new one. Example: primary 1, poll 0, extras {2,1,3,1}, not a poll gives Extra index
// 1, because min_element takes the first of the tied minimums.
LaneChoice LaneClient::chooseLane(int primaryInFlight, int pollInFlight, const std::vector<int> &extrasInFlight, bool poll)
{
    if (primaryInFlight == 0)
        return {LaneChoice::Kind::Primary};
    if (poll && pollInFlight == 0)
        return {LaneChoice::Kind::Poll};
    for (size_t i = 0; i < extrasInFlight.size(); ++i) {
        if (extrasInFlight[i] == 0)
            return {LaneChoice::Kind::Extra, int(i)};
    }
    if (extrasInFlight.size() >= size_t(maxExtras)) {
        const auto least = std::min_element(extrasInFlight.begin(), extrasInFlight.end());
        return {LaneChoice::Kind::Extra, int(least - extrasInFlight.begin())};
    }
    return {LaneChoice::Kind::NewExtra};
}

Lane &LaneClient::laneFor(const HttpRequest &request)
{
    std::vector<int> extras;
    for (const auto &lane : m_extras)
        extras.push_back(lane->inFlight());
    const LaneChoice choice = chooseLane(m_primary->inFlight(), m_poll->inFlight(), extras, isPoll(request));
    switch (choice.kind) {
    case LaneChoice::Kind::Primary:
        return *m_primary;
    case LaneChoice::Kind::Poll:
        return *m_poll;
    case LaneChoice::Kind::Extra:
        return *m_extras[size_t(choice.extra)];
    case LaneChoice::Kind::NewExtra:
        break;
    }
    return *m_extras.emplace_back(std::make_unique<Lane>());
}

void LaneClient::reset()
{
    // The new primary and poll lanes are installed before any old lane is closed, so a send made
    // after reset never lands on a closing lane.
    std::vector<std::unique_ptr<Lane>> old = std::move(m_extras);
    m_extras.clear();
    old.push_back(std::exchange(m_primary, std::make_unique<Lane>()));
    old.push_back(std::exchange(m_poll, std::make_unique<Lane>()));
    for (const auto &lane : old)
        lane->close();
}

void LaneClient::keepWarm()
{
    // Stops pinging once nothing has been sent for more than 99 s.
    if (msSince(m_lastActivity) > std::chrono::milliseconds(keepWarmWhileActive).count())
        return;
    for (Lane *lane : {m_primary.get(), m_poll.get()}) {
        // A fixed lane is pinged only when it is idle and unused for at least 90 s. For example, a
        // lane last used 30 s ago is skipped.
        if (lane->inFlight() >= 1 || msSince(lane->lastUsed()) < std::chrono::milliseconds(keepWarmEvery).count())
            continue;
        // Only the connection matters: the answer is dropped and errors are ignored.
        lane->send(HttpRequest{"HEAD", QUrl(ServiceOrigin::baseUrl() + QStringLiteral("/robots.txt")), {}, {}});
    }
}

} // namespace yorbi
