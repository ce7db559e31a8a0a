#pragma once

#include "platform/clock.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace yorbi {

// A value that moves linearly from one number to another over a duration on the platform
// clock, reporting each step; the kit's 200 ms turns, folds and theme switches run on it.
class Tween : public QObject
{
    Q_OBJECT
public:
    Tween(QObject *parent, std::function<void(double)> onValue);

    // Starts from `from` (the value reported at once) towards `to`.
    void start(double from, double to, std::chrono::milliseconds duration);
    // Jumps to `value` and stops.
    void jump(double value);
    double value() const { return m_value; }
    bool isRunning() const { return m_tick.isActive(); }

Q_SIGNALS:
    void finished();

private:
    void step();

    std::function<void(double)> m_onValue;
    platform::Timer m_tick;
    double m_from = 0, m_to = 0, m_value = 0;
    qint64 m_startMs = 0, m_durationMs = 0;
};

} // namespace yorbi
