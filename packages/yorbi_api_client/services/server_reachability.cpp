/*
 * Tracks whether the service answers. answered and unanswered set m_reachable and notify listeners
 * only when the value changes. The first unanswered creates a probe timer whose timeout runs
 * check, and answered destroys it. check sends a HEAD request for /robots.txt through the shared
 * client within probeLimit; an answer below 500 counts as answered, and a thrown error resets the
 * shared client.
 */
#include "yorbi_api_client/services/server_reachability.h"

#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_api_client/services/shared_http.h"
#include "yorbi_api_client/services/shared_http_io.h"

#include "platform/clock.h"

namespace yorbi {

ServerReachability &ServerReachability::instance()
{
    // Never destroyed, like the shared client it probes through.
    static auto *reachability = new ServerReachability;
    return *reachability;
}

ServerReachability::ServerReachability() = default;
ServerReachability::~ServerReachability() = default;

void ServerReachability::answered()
{
    // Destroying the timer stops the probes.
    m_probeTimer.reset();
    if (!m_reachable) {
        m_reachable = true;
        notifyListeners();
    }
}

void ServerReachability::unanswered()
{
    if (m_reachable) {
        m_reachable = false;
        notifyListeners();
    }
    // Only one timer exists at a time, so repeated unanswered calls do not restart its interval.
    if (!m_probeTimer) {
        m_probeTimer = std::make_unique<platform::Timer>();
        connect(m_probeTimer.get(), &platform::Timer::timeout, this, [this] { check(); });
        m_probeTimer->start(probeEvery);
    }
}

QCoro::Task<> ServerReachability::check()
{
    HttpRequest probe{"HEAD", QUrl(ServiceOrigin::baseUrl() + QStringLiteral("/robots.txt")), {}, {}};
    try {
        const HttpAnswer answer = co_await SharedHttp::client().send(std::move(probe), probeLimit);
        // A 4xx answer still proves the server responds. A 5xx answer changes nothing, so the
        // probe timer stays.
        if (answer.status < 500)
            answered();
    } catch (const std::exception &) {
        // Only std::exception is caught here. Reachability stays false and the probe timer stays
        // in place.
        SharedHttp::reset();
    }
}

} // namespace yorbi
