/*
 * Paints a fixed 28-pixel round selection mark with a soft shadow; setSelected stores the state
 * and schedules a repaint.
 */
#include "yorbi_ui/select_tick.h"

#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace yorbi {

SelectTick::SelectTick(bool selected, QWidget *parent)
    : QWidget(parent)
    , m_selected(selected)
{
    setFixedSize(28, 28);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 0);
    // A zero-offset shadow spreads evenly around the ring.
    shadow->setColor(QColor(0, 0, 0, 0x8A));
    setGraphicsEffect(shadow);
}

void SelectTick::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void SelectTick::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    // When selected, the fill is the theme's primary colour, read at each paint; otherwise it is a
    // translucent dark fill.
    painter.setBrush(m_selected ? AppTheme::current().scheme().primary : QColor(0, 0, 0, 0x61));
    // Inset by 1 so the 2-pixel white ring falls fully inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (!m_selected)
        return;
    // The check is drawn only while selected, white and centred, in the glyph's own font.
    const YorbiGlyph check = YorbiGlyph::material(MaterialGlyph::check);
    painter.setFont(check.font(19.6));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, check.text());
}

} // namespace yorbi
