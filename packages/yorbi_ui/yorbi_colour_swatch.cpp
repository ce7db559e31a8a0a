/*
 * Draws a round colour choice as a checkable button, with its label underneath. Every visual state
 * comes from Parts. A click resets the checked state to parts.selected and calls onTap, so the
 * owner decides the selection. paintEvent picks the edge, fills the circle, adds an outer ring
 * when selected and ringed, draws the centre mark and then the elided label.
 */
#include "yorbi_ui/yorbi_colour_swatch.h"

#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/theme.h"

#include <QPainter>

namespace yorbi {

YorbiColourSwatch::YorbiColourSwatch(Parts parts, QWidget *parent)
    : QAbstractButton(parent)
    , m_parts(std::move(parts))
{
    setAccessibleName(m_parts.label);
    setCheckable(true);
    setChecked(m_parts.selected);
    setCursor(Qt::PointingHandCursor);
    // A checkable button toggles itself on click, so the checked state is put back to what Parts
    // says.
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(m_parts.selected);
        if (m_parts.onTap)
            m_parts.onTap();
    });
}

QSize YorbiColourSwatch::sizeHint() const
{
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    // The width is the circle plus 16. The height is 4 above the circle, 4 below it, the label
    // line, and 4 below that.
    return {m_parts.size + 16, 4 + m_parts.size + 4 + QFontMetrics(small).height() + 4};
}

QString YorbiColourSwatch::centreMark() const
{
    if (m_parts.selected)
        return QStringLiteral("check");
    return m_parts.colour ? QString() : QStringLiteral("icon");
}

void YorbiColourSwatch::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal size = m_parts.size;
    const QRectF circle((width() - size) / 2.0, 4, size, size);
    // The ring colour applies only to a swatch that has a colour.
    const bool ringed = m_parts.ring && m_parts.colour;

    QPen edge;
    // The edge is chosen in this order: the ring colour at size/9 wide (about 4.9 for 44), then a
    // 3 px onSurface edge when selected, then a 1.5 px outline that is half transparent on a
    // coloured swatch.
    if (ringed) {
        edge = QPen(*m_parts.ring, size / 9);
    } else if (m_parts.selected) {
        edge = QPen(scheme.onSurface, 3);
    } else {
        QColor outline = scheme.outlineVariant;
        if (m_parts.colour)
            outline.setAlphaF(0.5f);
        edge = QPen(outline, 1.5);
    }
    painter.setPen(edge);
    painter.setBrush(m_parts.colour.value_or(scheme.surfaceContainerHighest));
    // Insetting by half the pen width keeps the stroke inside the circle.
    const qreal half = edge.widthF() / 2;
    painter.drawEllipse(circle.adjusted(half, half, -half, -half));
    if (m_parts.selected && ringed) {
        painter.setPen(QPen(scheme.onSurface, 2.5));
        painter.setBrush(Qt::NoBrush);
        // The selection ring sits 3.25 px outside the circle, so it does not hide the ring colour.
        painter.drawEllipse(circle.adjusted(-3.25, -3.25, 3.25, 3.25));
    }

    if (m_parts.selected) {
        QColor tick = scheme.onSurface;
        if (m_parts.colour)
            tick = isDarkColour(*m_parts.colour) ? QColor(Qt::white) : m_parts.ring.value_or(QColor(Qt::black));
        const YorbiGlyph check = YorbiGlyph::material(MaterialGlyph::check);
        painter.setFont(check.font(size * 0.5));
        painter.setPen(tick);
        painter.drawText(circle, Qt::AlignCenter, check.text());
    } else if (!m_parts.colour && !m_parts.icon.isNull()) {
        painter.setFont(m_parts.icon.font(18));
        painter.setPen(scheme.onSurfaceVariant);
        painter.drawText(circle, Qt::AlignCenter, m_parts.icon.text());
    }

    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    if (m_parts.selected)
        small.setWeight(QFont::Bold);
    painter.setFont(small);
    painter.setPen(scheme.onSurface);
    const QRectF labelRect(0, circle.bottom() + 4, width(), QFontMetrics(small).height());
    // The label is elided to the widget's width, so a long name never widens the swatch.
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetrics(small).elidedText(m_parts.label, Qt::ElideRight, width()));
}

} // namespace yorbi
