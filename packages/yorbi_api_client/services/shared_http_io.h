#pragma once

#include "yorbi_api_client/services/http_message.h"

#include <QDateTime>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace yorbi {

namespace platform {
class Timer;
}
class Lane;

// Where a request goes: the primary lane, the poll lane, an existing extra lane, or a new one.
struct LaneChoice
{
    enum class Kind { Primary, Poll, Extra, NewExtra };
    Kind kind;
    int extra = -1; // the index into the extras for Kind::Extra

    friend bool operator==(const LaneChoice &, const LaneChoice &) = default;
};

// The process-wide HTTP client: spreads requests over lanes of one connection each (a primary
// lane, a lane kept for the long poll, and up to 4 extras), keeps the two fixed lanes' connections
// warm while requests are being sent, and can drop every connection at once.
class LaneClient
{
public:
    LaneClient();
    ~LaneClient();
    LaneClient(const LaneClient &) = delete;
    LaneClient &operator=(const LaneClient &) = delete;

    static constexpr int maxExtras = 4;
    static constexpr std::chrono::seconds keepWarmEvery{90};
    // Keep-warm works only while requests were sent within this time (90 s × 1.1).
    static constexpr std::chrono::seconds keepWarmWhileActive{99};

    // Sends `request` on the lane it belongs to and reads the whole answer. Fails with HttpError;
    // when `limit` runs out first it fails with a time-out, and the request stays on its lane
    // until its answer arrives or the lanes are reset.
    QCoro::Task<HttpAnswer> send(HttpRequest request, std::optional<std::chrono::milliseconds> limit = std::nullopt);
    // Replaces every lane; requests still on the old ones fail with HttpError::closed.
    void reset();

    int extraLaneCount() const { return int(m_extras.size()); }

    // GET "/api/messages" with an "x-connection-id" header (any case) is the long poll.
    static bool isPoll(const HttpRequest &request);
    static LaneChoice chooseLane(int primaryInFlight, int pollInFlight, const std::vector<int> &extrasInFlight, bool poll);

private:
    Lane &laneFor(const HttpRequest &request);
    void keepWarm();

    std::unique_ptr<Lane> m_primary;
    std::unique_ptr<Lane> m_poll;
    std::vector<std::unique_ptr<Lane>> m_extras;
    std::unique_ptr<platform::Timer> m_keepWarmTimer;
    QDateTime m_lastActivity;
};

} // namespace yorbi
