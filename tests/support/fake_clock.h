#pragma once

#include "platform/clock.h"

#include <QList>

namespace yorbi::test {

// Virtual time for tests: installs itself as the process clock; timers and waits fire, in due
// order, only when the test advances the clock.
class FakeClock final : public platform::Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    ~FakeClock() override;

    QDateTime now() const override { return m_now; }
    void setNow(const QDateTime &now) { m_now = now; }

    // Moves time forward by `ms`, firing every timer that falls due on the way, each at its own time.
    void advance(qint64 ms);
    void advance(std::chrono::milliseconds ms) { advance(ms.count()); }
    // Fires whatever is due now without moving time.
    void runDue() { advance(0); }
    int armedTimers() const { return int(m_armed.size()); }
    // Milliseconds until the next timer falls due, or -1 when none is armed.
    qint64 msUntilNext() const;

protected:
    void arm(platform::Timer *timer, qint64 delayMs) override;
    void disarm(platform::Timer *timer) override;

private:
    struct Armed
    {
        qint64 dueMs;
        quint64 sequence;
        platform::Timer *timer;
    };

    QDateTime m_now;
    QList<Armed> m_armed;
    quint64 m_sequence = 0;
};

} // namespace yorbi::test
