/*
 * Shows a spinning ring. A 50 ms timer advances the angle by 30 degrees, wrapping at 360, and
 * repaints only while the widget is visible. paintEvent draws a 270-degree arc starting at minus
 * that angle, in the given colour or else the palette's highlight, and mouse events pass through
 * the widget.
 */
#include "yorbi_ui/yorbi_busy_dot.h"

#include <QPainter>

namespace yorbi {

YorbiBusyDot::YorbiBusyDot(int size, std::optional<QColor> colour, int stroke, QWidget *parent)
    : QWidget(parent)
    , m_colour(std::move(colour))
    , m_stroke(stroke)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_spin, &platform::Timer::timeout, this, [this] {
        // Twelve 30-degree steps make one full turn every 600 ms.
        m_angle = (m_angle + 30) % 360;
        if (isVisible())
            update();
    });
    m_spin.start(std::chrono::milliseconds(50));
}

void YorbiBusyDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour.value_or(palette().color(QPalette::Highlight)), m_stroke, Qt::SolidLine, Qt::RoundCap));
    // Insetting by half the stroke keeps the pen inside the square.
    const qreal inset = m_stroke / 2.0;
    // Qt arc angles are in sixteenths of a degree.
    painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -m_angle * 16, 270 * 16);
}

} // namespace yorbi
