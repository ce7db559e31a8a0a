#pragma once

#include "core/change_notifier.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace yorbi {

namespace platform {
class Timer;
}

// Whether the service answered the last request; while it does not, it is probed every 10 s.
// Listeners are told of each change.
class ServerReachability : public ChangeNotifier
{
    Q_OBJECT
public:
    static ServerReachability &instance();

    static constexpr std::chrono::seconds probeEvery{10};
    static constexpr std::chrono::seconds probeLimit{8};

    bool reachable() const { return m_reachable; }
    void answered();
    void unanswered();

private:
    ServerReachability();
    ~ServerReachability() override;
    QCoro::Task<> check();

    bool m_reachable = true;
    std::unique_ptr<platform::Timer> m_probeTimer;
};

} // namespace yorbi
