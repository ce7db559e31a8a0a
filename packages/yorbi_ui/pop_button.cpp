/*
 * Draws a stadium-shaped, left-to-right gradient button whose content is any child widget, plus a
 * variant that holds a text label. PopSurface is enabled only when it gets a callback. Its shadow
 * follows the enabled state through changeEvent. paintEvent picks a gradient or a flat fill from
 * the same state and adds a press layer while the button is held down. PopButton supplies a bold,
 * centred, word-wrapped label as the child and keeps the text for label() and accessibility.
 */
#include "yorbi_ui/pop_button.h"

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace yorbi {

namespace {
QLabel *labelFor(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The label ignores the mouse so presses reach the surface behind it; its colour is read from
    // the theme once, when it is built.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    useTextStyle(label, TextStyle::LabelLarge, QFont::Bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppTheme::current().scheme().onPrimary);
    label->setPalette(palette);
    return label;
}
} // namespace

PopSurface::PopSurface(QWidget *child, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_child(child)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    if (child)
        layout->addWidget(child, 0, Qt::AlignCenter);
    // With no callback the surface is disabled, which also turns its shadow off and paints it
    // flat.
    setEnabled(bool(onTap));
    setCursor(Qt::PointingHandCursor);
    // updateShadow casts graphicsEffect() to a drop shadow, so this effect must stay the one
    // installed.
    setGraphicsEffect(new QGraphicsDropShadowEffect(this));
    updateShadow();
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize PopSurface::sizeHint() const
{
    // At least 64 by 40, and larger when the child and margins need it.
    return layout()->sizeHint().expandedTo(QSize(64, 40));
}

void PopSurface::updateShadow()
{
    auto *shadow = static_cast<QGraphicsDropShadowEffect *>(graphicsEffect());
    shadow->setEnabled(isEnabled());
    shadow->setColor(QColor(0, 0, 0, 90));
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 2);
}

void PopSurface::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        updateShadow();
    QAbstractButton::changeEvent(event);
}

void PopSurface::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    QPainterPath stadium;
    stadium.addRoundedRect(area, area.height() / 2, area.height() / 2);
    QLinearGradient gradient(area.topLeft(), area.topRight());
    if (isEnabled()) {
        gradient.setColorAt(0, scheme.primary);
        // When tertiary is invalid, secondary is used for the right end.
        gradient.setColorAt(1, scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary);
    } else {
        QColor flat = scheme.onSurface;
        flat.setAlphaF(0.12f);
        gradient.setColorAt(0, flat);
        gradient.setColorAt(1, flat);
    }
    painter.fillPath(stadium, gradient);
    // While the button is pressed, a 16% onPrimary layer goes over the fill.
    if (isDown()) {
        QColor ink = scheme.onPrimary;
        ink.setAlphaF(0.16f);
        painter.fillPath(stadium, ink);
    }
}

PopButton::PopButton(const QString &label, std::function<void()> action, QWidget *parent)
    : PopSurface(labelFor(label), std::move(action), parent)
{
    setAccessibleName(label);
    // The text is stored for label(); paintEvent draws no text, and the child label is what shows
    // it.
    setText(label);
}

} // namespace yorbi
