#pragma once

#include <QDateTime>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace yorbi::platform {

class Timer;

// The process-wide source of "now", timers and waits. The real clock runs on QTimer and the
// system clock; tests install a fake one with setInstanceForTesting and advance it by hand.
class Clock
{
public:
    virtual ~Clock() = default;

    static Clock &instance();
    // Installs `clock` for the rest of the process (nullptr: the real clock again).
    static void setInstanceForTesting(Clock *clock);

    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    // Completes after `delay` on this clock.
    static QCoro::Task<> wait(std::chrono::milliseconds delay);

protected:
    friend class Timer;
    // Arms `timer` to fire once after `delayMs`, replacing any earlier arming of it.
    virtual void arm(Timer *timer, qint64 delayMs) = 0;
    virtual void disarm(Timer *timer) = 0;
    static void fire(Timer *timer);
    // Leaves `timer` unarmed without calling back into this clock: for a clock that goes away
    // while timers that outlive it are still armed on it.
    static void forget(Timer *timer);
};

// A timer on the process-wide Clock; single-shot or repeating, like QTimer.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    // Starts or restarts the timer with `interval`.
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isActive() const { return m_armedOn != nullptr; }
    std::chrono::milliseconds interval() const { return m_interval; }

    // Calls `action` once after `delay`, unless `context` is destroyed first.
    static void singleShot(std::chrono::milliseconds delay, QObject *context, std::function<void()> action);

Q_SIGNALS:
    void timeout();

private:
    friend class Clock;
    void fired();

    Clock *m_armedOn = nullptr;
    std::chrono::milliseconds m_interval{0};
    bool m_singleShot = false;
};

} // namespace yorbi::platform
