/*
 * Runs timers in virtual time: arm() queues a timer with its due time and a sequence number,
 * advance() fires queued timers in due order while moving now to each one's due time, and the
 * destructor uninstalls the clock.
 */
#include "tests/support/fake_clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace yorbi::test {

FakeClock::FakeClock(QDateTime start)
    : m_now(std::move(start))
{
    Clock::setInstanceForTesting(this);
}

FakeClock::~FakeClock()
{
    // Process-wide objects (the shared network lanes) keep their timers from one test to the next.
    for (const Armed &armed : std::as_const(m_armed))
        Clock::forget(armed.timer);
    Clock::setInstanceForTesting(nullptr);
}

void FakeClock::arm(platform::Timer *timer, qint64 delayMs)
{
    disarm(timer);
    // A negative delay counts as zero; calling disarm() first keeps each timer queued at most
    // once.
    m_armed.append({m_now.toMSecsSinceEpoch() + std::max<qint64>(0, delayMs), m_sequence++, timer});
}

void FakeClock::disarm(platform::Timer *timer)
{
    m_armed.removeIf([timer](const Armed &armed) { return armed.timer == timer; });
}

qint64 FakeClock::msUntilNext() const
{
    if (m_armed.isEmpty())
        return -1;
    qint64 due = std::numeric_limits<qint64>::max();
    for (const Armed &armed : m_armed)
        due = std::min(due, armed.dueMs);
    return std::max<qint64>(0, due - m_now.toMSecsSinceEpoch());
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_now.toMSecsSinceEpoch() + ms;
    for (;;) {
        QCoreApplication::processEvents();
        // Equal due times fire in arming order; for example, timers due at +100 and +300 with
        // advance(250) fire only the first, at +100, and leave now at +250.
        auto next = std::min_element(m_armed.begin(), m_armed.end(), [](const Armed &a, const Armed &b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.sequence < b.sequence;
        });
        if (next == m_armed.end() || next->dueMs > target)
            break;
        platform::Timer *timer = next->timer;
        m_now = m_now.addMSecs(next->dueMs - m_now.toMSecsSinceEpoch());
        // Dropped before firing, so a timer that re-arms itself from its handler keeps its new
        // entry.
        m_armed.erase(next);
        Clock::fire(timer);
    }
    m_now = m_now.addMSecs(target - m_now.toMSecsSinceEpoch());
    QCoreApplication::processEvents();
}

} // namespace yorbi::test
