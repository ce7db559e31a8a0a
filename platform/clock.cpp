/*
 * Runs timers and "now" on the process-wide Clock. A Timer records the clock in use when it starts
 * and later stops or rearms on that same clock. The real clock gives each Timer one child QTimer,
 * whose timeout calls Clock::fire and then Timer::fired, which rearms or disarms before emitting
 * timeout.
 */
#include "platform/clock.h"

#include <algorithm>
#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace yorbi::platform {

namespace {

class RealClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

protected:
    void arm(Timer *timer, qint64 delayMs) override
    {
        // The backing QTimer is found by object name among direct children, so each Timer reuses
        // one backing timer for every arming.
        auto *backing = timer->findChild<QTimer *>(QStringLiteral("yorbi_clock_backing"), Qt::FindDirectChildrenOnly);
        if (!backing) {
            backing = new QTimer(timer);
            backing->setObjectName(QStringLiteral("yorbi_clock_backing"));
            backing->setSingleShot(true);
            backing->setTimerType(Qt::PreciseTimer);
            QObject::connect(backing, &QTimer::timeout, timer, [timer] { Clock::fire(timer); });
        }
        // Negative delays become 0, and delays beyond the int range are capped to it.
        backing->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
    }

    void disarm(Timer *timer) override
    {
        if (auto *backing = timer->findChild<QTimer *>(QStringLiteral("yorbi_clock_backing"), Qt::FindDirectChildrenOnly))
            backing->stop();
    }
};

Clock *installed = nullptr;

} // namespace

Clock &Clock::instance()
{
    static RealClock real;
    return installed ? *installed : real;
}

void Clock::setInstanceForTesting(Clock *clock)
{
    installed = clock;
}

QCoro::Task<> Clock::wait(std::chrono::milliseconds delay)
{
    Timer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await qCoro(&timer, &Timer::timeout);
}

void Clock::fire(Timer *timer)
{
    timer->fired();
}

void Clock::forget(Timer *timer)
{
    // Clears the arming without calling disarm, so a later stop() makes no call into that clock.
    timer->m_armedOn = nullptr;
}

Timer::Timer(QObject *parent)
    : QObject(parent)
{
}

Timer::~Timer()
{
    stop();
}

void Timer::start(std::chrono::milliseconds interval)
{
    stop();
    m_interval = interval;
    // Disarming later goes to this clock, even if another one was installed since.
    m_armedOn = &Clock::instance();
    m_armedOn->arm(this, interval.count());
}

void Timer::stop()
{
    if (m_armedOn) {
        Clock *clock = m_armedOn;
        // Cleared before disarm, so the timer already reads as inactive during that call.
        m_armedOn = nullptr;
        clock->disarm(this);
    }
}

void Timer::fired()
{
    Clock *clock = m_armedOn;
    if (!clock)
        return;
    // A single-shot timer is inactive before timeout is emitted, so a handler may restart it; a
    // repeating one is rearmed before the emit.
    if (m_singleShot)
        m_armedOn = nullptr;
    else
        clock->arm(this, m_interval.count());
    Q_EMIT timeout();
}

void Timer::singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    // Parented to context, so destroying the context deletes the timer, whose destructor stops it;
    // after firing it deletes itself.
    auto *timer = new Timer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &Timer::timeout, timer, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(delay);
}

} // namespace yorbi::platform
