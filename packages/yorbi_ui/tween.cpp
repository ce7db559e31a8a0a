/*
 * Moves a value linearly between two numbers over a duration, sampling the platform clock on a 16
 * ms timer and reporting each value to a callback. start reports the starting value at once and
 * arms the timer. Each tick computes the elapsed fraction and reports the value. At the end it
 * reports the exact target, stops and emits finished. jump stops without emitting finished.
 */
#include "yorbi_ui/tween.h"

#include <algorithm>

namespace yorbi {

namespace {
constexpr std::chrono::milliseconds frame{16};
} // namespace

Tween::Tween(QObject *parent, std::function<void(double)> onValue)
    : QObject(parent)
    , m_onValue(std::move(onValue))
{
    connect(&m_tick, &platform::Timer::timeout, this, &Tween::step);
}

void Tween::start(double from, double to, std::chrono::milliseconds duration)
{
    m_from = from;
    m_to = to;
    m_startMs = platform::Clock::instance().nowMs();
    // Flooring at 1 ms keeps step from dividing by zero, so a zero duration finishes on the first
    // tick.
    m_durationMs = std::max<qint64>(1, duration.count());
    m_value = from;
    m_onValue(m_value);
    m_tick.start(frame);
}

void Tween::jump(double value)
{
    m_tick.stop();
    m_value = value;
    m_onValue(m_value);
}

void Tween::step()
{
    // From 0 to 1 over 200 ms, a tick 50 ms in gives t = 0.25 and value 0.25. The clamp keeps a
    // late tick from overshooting.
    const double t = std::clamp(double(platform::Clock::instance().nowMs() - m_startMs) / double(m_durationMs), 0.0, 1.0);
    m_value = m_from + (m_to - m_from) * t;
    if (t >= 1.0) {
        m_value = m_to;
        m_tick.stop();
    }
    m_onValue(m_value);
    // Emitted after the final report, so listeners already see the end value.
    if (t >= 1.0)
        Q_EMIT finished();
}

} // namespace yorbi
