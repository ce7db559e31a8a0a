/*
 * LoupeLayer ignores all input. showAt records the finger and takes a snapshot of the content
 * square under it, one lens size divided by the magnification. paintEvent draws that snapshot
 * enlarged in two round lenses, one above and one below the finger, plus the hint pill when there
 * is a hint. Painting reuses the stored snapshot, so refresh must be called after the content
 * changes. place is a pure static function.
 */
#include "yorbi_ui/loupe_layer.h"

#include "yorbi_ui/text_size.h"
#include "yorbi_ui/text_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace yorbi {

namespace {

constexpr double pillPixels = 15;
// The pill's top lies this far above the bottom of the lens that holds it.
constexpr double pillInset = 32 + 10;
const QColor rimColour(255, 255, 255, 230);
const QColor tintColour(0, 0, 0, 15);
const QColor pillColour(20, 20, 24, 215);

} // namespace

LoupeLayer::LoupeLayer(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

LoupePlacement LoupeLayer::place(const QPointF &finger, double width)
{
    // The lenses are centred on the finger and clamped inside the width; a layer narrower than a
    // lens centres them instead. Width 1000 and finger x 50 give left 0, and width 200 gives left
    // -15.
    const double left = width >= lensSize ? std::clamp(finger.x() - lensSize / 2, 0.0, width - lensSize)
                                          : (width - lensSize) / 2;
    LoupePlacement placement;
    placement.upper = QRectF(left, finger.y() - gap - lensSize, lensSize, lensSize);
    placement.lower = QRectF(left, finger.y() + gap, lensSize, lensSize);
    // Inside the upper lens, unless that one starts above the top edge.
    const double referenceTop = placement.upper.top() >= 0 ? placement.upper.top() : placement.lower.top();
    placement.pillTop = referenceTop + lensSize - pillInset;
    return placement;
}

void LoupeLayer::showAt(std::optional<QPointF> finger)
{
    m_finger = finger;
    if (!finger) {
        // The snapshot is released while hidden.
        m_snapshot = QPixmap();
        hide();
        return;
    }
    refresh();
    show();
    // Raised so that it stays above siblings added later.
    raise();
}

void LoupeLayer::setHint(std::optional<QString> hint)
{
    // An unchanged hint causes no repaint.
    if (hint == m_hint)
        return;
    m_hint = std::move(hint);
    update();
}

void LoupeLayer::refresh()
{
    if (!m_finger || !m_content)
        return;
    // 230 / 1.5 gives a side of about 153.3 logical pixels; toAlignedRect widens it to whole
    // pixels.
    const double side = lensSize / magnification;
    const QPointF centre = m_content->mapFromGlobal(*m_finger);
    const QRect source = QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side).toAlignedRect();
    const double ratio = devicePixelRatioF();
    // The pixmap is made at the device pixel ratio so that the enlarged content stays sharp.
    QPixmap snapshot(QSize(int(std::ceil(source.width() * ratio)), int(std::ceil(source.height() * ratio))));
    snapshot.setDevicePixelRatio(ratio);
    snapshot.fill(m_content->palette().color(QPalette::Window));
    // Only the part inside the content is drawn; beyond its edges the lens shows the page colour.
    const QRect shown = source & m_content->rect();
    if (!shown.isEmpty())
        m_content->render(&snapshot, shown.topLeft() - source.topLeft(), QRegion(shown));
    m_snapshot = snapshot;
    // The snapshot's centre, not the rounded corner, sits under the finger.
    m_snapshotOffset = QPointF(source.topLeft()) - (centre - QPointF(side / 2, side / 2));
    update();
}

void LoupeLayer::paintEvent(QPaintEvent *)
{
    if (!m_finger)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The finger is kept in global coordinates and mapped at paint time.
    const LoupePlacement placement = place(mapFromGlobal(*m_finger), width());
    paintLens(painter, placement.upper);
    paintLens(painter, placement.lower);
    if (m_hint)
        paintPill(painter, placement.pillTop);
}

void LoupeLayer::paintLens(QPainter &painter, const QRectF &lens) const
{
    const double radius = lensSize / 2;
    const QPointF shadowCentre = lens.center() + QPointF(0, 3);
    QRadialGradient shadow(shadowCentre, radius + 8);
    // Before its first stop the gradient holds that stop's colour, so the shadow is flat 70 alpha
    // out to radius-8 and fades to nothing over the last 16 pixels. It is shifted 3 pixels down.
    shadow.setColorAt((radius - 8) / (radius + 8), QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, radius + 8, radius + 8);

    painter.save();
    QPainterPath circle;
    circle.addEllipse(lens);
    // The clip turns the square snapshot into a circle.
    painter.setClipPath(circle);
    const QSizeF shownSize = QSizeF(m_snapshot.deviceIndependentSize()) * magnification;
    const QPointF topLeft = lens.topLeft() + m_snapshotOffset * magnification;
    painter.drawPixmap(QRectF(topLeft, shownSize), m_snapshot, QRectF(m_snapshot.rect()));
    painter.fillRect(lens, tintColour);
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rimColour, 2));
    // Inset by 1 so that the 2-pixel rim stays within the lens rectangle.
    painter.drawEllipse(lens.adjusted(1, 1, -1, -1));
}

void LoupeLayer::paintPill(QPainter &painter, double top) const
{
    // The factor is 15 pixels over the style's own pixel size, times the device factor.
    const QFont font = yorbiFontAt(TextStyle::BodyLarge,
                                   TextSize::deviceFactor() * pillPixels / textStylePixels(TextStyle::BodyLarge),
                                   QFont::Bold);
    const QFontMetricsF metrics(font);
    // 28 pixels of horizontal padding and 14 of vertical; the pill is centred across the layer.
    const QSizeF size(metrics.horizontalAdvance(*m_hint) + 28, metrics.height() + 14);
    const QRectF pill(QPointF((width() - size.width()) / 2, top), size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pillColour);
    painter.drawRoundedRect(pill, 16, 16);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(pill, Qt::AlignCenter, *m_hint);
}

} // namespace yorbi
