/*
 * Shared painting for the look: a three-stop gradient from YorbiColors::soft, glyphs filled with
 * that gradient, and widgets built on both. YorbiBevel paints a gradient ring and a shaded face
 * behind one child, with a theme-dependent shadow; YorbiCard wraps a padded child in a bevel.
 * YorbiBadge and NeonIcon draw gradient glyphs, and YorbiFoldArrow turns a chevron with a Tween.
 * YorbiPanel combines these into a foldable section: its header is a checkable button, its body
 * height is animated by a second Tween, and its summary line becomes an error line while attention
 * is set.
 */
#include "yorbi_ui/yorbi_look.h"

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/tween.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace yorbi {

namespace {

// Used for both the arrow turn and the body height, so the two animations finish together.
constexpr std::chrono::milliseconds foldTime{200};
constexpr char32_t expandMore = 0xE5CF;

QColor withAlpha(QRgb rgb, double alpha)
{
    QColor colour = QColor::fromRgb(rgb);
    colour.setAlphaF(float(alpha));
    return colour;
}

// A per-channel linear mix, where alpha is the weight of top. For example, white at 0.75 over a
// red channel of 0.2 gives 0.75 + 0.05 = 0.8. The result is always opaque.
QColor blend(const QColor &top, double alpha, const QColor &bottom)
{
    auto mix = [alpha](double a, double b) { return float(a * alpha + b * (1 - alpha)); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()), mix(top.blueF(), bottom.blueF()));
}

QGraphicsDropShadowEffect *shadowOn(QWidget *widget, const QColor &colour, double blur, QPointF offset)
{
    // The effect is parented to the widget and replaces any effect the widget already had.
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setColor(colour);
    shadow->setBlurRadius(blur);
    shadow->setOffset(offset);
    widget->setGraphicsEffect(shadow);
    return shadow;
}

// The header of a panel: one button, announced with the title and its open state.
class FoldHeader final : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    // Paints nothing itself; the children in its row layout draw its contents over the bevel
    // behind it.
    void paintEvent(QPaintEvent *) override {}
};

// One line, cut with an ellipsis at whatever width it is given.
class ElidingLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    // A minimum width of 1 lets layouts shrink the label below its text width, and the paintEvent
    // elides the text to fit.
    QSize minimumSizeHint() const override { return {1, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

} // namespace

QLinearGradient YorbiColors::soft(double alpha, const QRectF &area)
{
    // The gradient runs diagonally from top-left to bottom-right: violet, then pink at 0.55, then
    // peach. All three stops share the same alpha.
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0.0, withAlpha(violet, alpha));
    gradient.setColorAt(0.55, withAlpha(pink, alpha));
    gradient.setColorAt(1.0, withAlpha(peach, alpha));
    return gradient;
}

void paintNeonGlyph(QPainter &painter, const QRectF &area, const YorbiGlyph &glyph, double size)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The glyph is drawn in white into an offscreen image at the device pixel ratio. It returns
    // without drawing when the image cannot be made, for example when the area is empty.
    QImage mask((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return;
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    QPainter glyphPainter(&mask);
    glyphPainter.setRenderHint(QPainter::TextAntialiasing);
    glyphPainter.setFont(glyph.font(size));
    glyphPainter.setPen(Qt::white);
    const QRectF local(QPointF(0, 0), area.size());
    glyphPainter.drawText(local, Qt::AlignCenter, glyph.text());
    // The gradient keeps the glyph's coverage and nothing else.
    glyphPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    glyphPainter.fillRect(local, YorbiColors::soft(1.0, local));
    glyphPainter.end();
    painter.drawImage(area.topLeft(), mask);
}

YorbiBevel::YorbiBevel(QWidget *child, double radius, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_layout(new QVBoxLayout(this))
{
    // The 1 px margin leaves the gradient ring visible around the child. The shadow starts black,
    // and updateShadow then sets its alpha from the theme.
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    shadowOn(this, QColor(0, 0, 0), 10, QPointF(0, 4));
    updateShadow();
    if (child)
        setChild(child);
}

void YorbiBevel::setChild(QWidget *child)
{
    // The previous child is deleted later and the new one is appended to the layout.
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    m_layout->addWidget(child);
}

void YorbiBevel::updateShadow()
{
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect()))
        shadow->setColor(QColor(0, 0, 0, AppTheme::current().isDark() ? 128 : 31));
}

void YorbiBevel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateShadow();
    QWidget::changeEvent(event);
}

void YorbiBevel::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    const bool dark = scheme.dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect());
    QPainterPath ring;
    ring.addRoundedRect(outer, m_radius, m_radius);
    // The whole rounded rect is filled with the gradient at 0.24 alpha; the face then covers all
    // of it except a 1 px rim.
    painter.fillPath(ring, YorbiColors::soft(0.24, outer));

    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    const QColor base = scheme.surfaceContainerLow;
    QLinearGradient face(inner.topLeft(), inner.bottomLeft());
    // The face is a vertical gradient: the top is lightened towards white (0.75 in light themes,
    // 0.06 in dark), the base colour is reached at 35%, and the bottom is darkened slightly
    // towards black.
    face.setColorAt(0.0, blend(Qt::white, dark ? 0.06 : 0.75, base));
    face.setColorAt(0.35, base);
    face.setColorAt(1.0, blend(Qt::black, dark ? 0.12 : 0.03, base));
    QPainterPath facePath;
    // The radius is one less so the face follows the inside curve of the ring.
    facePath.addRoundedRect(inner, m_radius - 1, m_radius - 1);
    painter.fillPath(facePath, face);
}

YorbiCard::YorbiCard(QWidget *child, const QMargins &padding, const QMargins &margin, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    // margin goes outside the bevel and padding inside it, around the child; the bevel uses radius
    // 16.
    outer->setContentsMargins(margin);
    auto *inside = new QWidget;
    auto *inner = new QVBoxLayout(inside);
    inner->setContentsMargins(padding);
    inner->addWidget(child);
    m_bevel = new YorbiBevel(inside, 16);
    outer->addWidget(m_bevel);
}

YorbiBadge::YorbiBadge(const YorbiGlyph &icon, double size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
{
    // The fixed size is m_size rounded up, and the pink glow has no offset, so it spreads evenly
    // around the badge.
    setFixedSize(sizeHint());
    shadowOn(this, withAlpha(YorbiColors::pink, 0.22), 10, QPointF(0, 0));
}

void YorbiBadge::setDot(bool dot)
{
    // Returns early when the value is unchanged, so no repaint is requested.
    if (dot == m_dot)
        return;
    m_dot = dot;
    update();
}

QSize YorbiBadge::sizeHint() const
{
    return {qCeil(m_size), qCeil(m_size)};
}

void YorbiBadge::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 0, m_size, m_size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(YorbiColors::soft(0.85, disc));
    painter.drawEllipse(disc);
    // The inner disc is inset by 1.4 px, leaving a gradient rim. The glyph is drawn at half the
    // badge size, and the dot is a 12 px circle in the top-right corner in the error colour.
    painter.setBrush(scheme.surfaceContainerLowest);
    painter.drawEllipse(disc.adjusted(1.4, 1.4, -1.4, -1.4));
    paintNeonGlyph(painter, disc, m_icon, m_size / 2);
    if (m_dot) {
        painter.setBrush(scheme.error);
        painter.drawEllipse(QRectF(m_size - 12, 0, 12, 12));
    }
}

NeonIcon::NeonIcon(const YorbiGlyph &icon, double size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
{
    setFixedSize(sizeHint());
}

QSize NeonIcon::sizeHint() const
{
    return {qCeil(m_size), qCeil(m_size)};
}

void NeonIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintNeonGlyph(painter, QRectF(rect()), m_icon, m_size);
}

YorbiFoldArrow::YorbiFoldArrow(bool open, double size, QWidget *parent)
    : QWidget(parent)
    , m_open(open)
    , m_size(size)
    , m_turn(new Tween(this, [this](double) { update(); }))
{
    // Jumping the tween to its end value makes the first paint show the right angle without
    // animating.
    m_turn->jump(open ? 1.0 : 0.0);
    setFixedSize(sizeHint());
}

void YorbiFoldArrow::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    // Starts from the tween's current value, so reversing midway continues from the present angle.
    m_turn->start(m_turn->value(), open ? 1.0 : 0.0, foldTime);
}

double YorbiFoldArrow::turn() const
{
    return m_turn->value();
}

QSize YorbiFoldArrow::sizeHint() const
{
    return {qCeil(m_size), qCeil(m_size)};
}

void YorbiFoldArrow::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 0.75 inset is half the pen width, so the 1.5 px ring stays inside the widget.
    const QRectF circle = QRectF(0, 0, m_size, m_size).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(withAlpha(YorbiColors::pink, 0.6), 1.5));
    painter.setBrush(scheme.surface);
    painter.drawEllipse(circle);
    painter.translate(m_size / 2, m_size / 2);
    // A turn of 0 draws the chevron as is, and a turn of 1 rotates it 180° about the centre.
    painter.rotate(180.0 * m_turn->value());
    const YorbiGlyph chevron = YorbiGlyph::material(expandMore);
    painter.setFont(chevron.font(m_size * 0.7));
    painter.setPen(scheme.onSurfaceVariant);
    painter.drawText(QRectF(-m_size / 2, -m_size / 2, m_size, m_size), Qt::AlignCenter, chevron.text());
}

YorbiPanel::YorbiPanel(const YorbiGlyph &icon, const QString &title, QWidget *child, bool open, QWidget *parent)
    : QWidget(parent)
    , m_open(open)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new FoldHeader;
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setCheckable(true);
    m_header->setChecked(open);
    m_header->setAccessibleName(title);
    // A click would toggle the checked state by itself; resetting it to m_open leaves the state to
    // setOpen. The click only emits tapped.
    connect(m_header, &QAbstractButton::clicked, this, [this] {
        m_header->setChecked(m_open);
        Q_EMIT tapped();
    });
    // The row is laid out on the header itself so the whole row is clickable; the labels, error
    // line and arrow are transparent to the mouse.
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(0);
    m_badge = new YorbiBadge(icon);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    row->addSpacing(12);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *titleLabel = new QLabel(title);
    useTextStyle(titleLabel, TextStyle::TitleMedium, QFont::Bold, 0.2);
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(titleLabel);

    m_summaryLine = new ElidingLabel;
    useTextStyle(m_summaryLine, TextStyle::BodySmall);
    m_summaryLine->setForegroundRole(QPalette::PlaceholderText);
    m_summaryLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_summaryLine);

    m_errorLine = new QWidget;
    m_errorLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *errorRow = new QHBoxLayout(m_errorLine);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(4);
    auto *errorIcon = new QLabel;
    const YorbiGlyph outline = YorbiGlyph::material(MaterialGlyph::errorOutline);
    errorIcon->setPixmap(outline.icon(18, scheme.error).pixmap(18, 18));
    errorRow->addWidget(errorIcon, 0, Qt::AlignTop);
    m_errorText = new QLabel;
    m_errorText->setWordWrap(true);
    useTextStyle(m_errorText, TextStyle::BodySmall, QFont::Bold);
    QPalette errorPalette = m_errorText->palette();
    errorPalette.setColor(QPalette::WindowText, scheme.error);
    m_errorText->setPalette(errorPalette);
    errorRow->addWidget(m_errorText, 1);
    texts->addWidget(m_errorLine);
    row->addLayout(texts, 1);

    m_arrow = new YorbiFoldArrow(open, 34);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_arrow, 0, Qt::AlignVCenter);
    column->addWidget(m_header);

    m_body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(12, 0, 12, 16);
    if (child)
        bodyLayout->addWidget(child);
    column->addWidget(m_body);
    m_body->setVisible(open);
    // Each tween step goes to setBodyHeight, which caps the body's height.
    m_bodyHeight = new Tween(this, [this](double height) { setBodyHeight(height); });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new YorbiBevel(content, 16));
    updateSummary();
}

void YorbiPanel::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_header->setChecked(open);
    m_arrow->setOpen(open);
    // Animates from the body's current height (0 if it is hidden) to its size hint when opening,
    // or to 0 when closing. The body is made visible for both directions of the animation. For
    // example, closing a 120 px body runs from 120 to 0.
    const double full = m_body->sizeHint().height();
    const double now = m_body->isVisible() ? m_body->height() : 0.0;
    m_body->setVisible(true);
    m_bodyHeight->start(now, open ? full : 0.0, foldTime);
    updateSummary();
}

void YorbiPanel::setBodyHeight(double height)
{
    // Once the tween is no longer running, the cap is lifted and visibility is set to the final
    // state, so a closed body ends up hidden and an open one can grow freely.
    const bool settled = !m_bodyHeight->isRunning();
    if (settled) {
        m_body->setMaximumHeight(QWIDGETSIZE_MAX);
        m_body->setVisible(m_open);
        return;
    }
    m_body->setMaximumHeight(qRound(height));
}

void YorbiPanel::setSummary(const QString &summary)
{
    m_summary = summary;
    updateSummary();
}

void YorbiPanel::setAttention(bool attention)
{
    m_attention = attention;
    m_badge->setDot(attention);
    updateSummary();
}

bool YorbiPanel::summaryShown() const
{
    // The summary shows only when it is non-empty and the panel is closed or needs attention; an
    // open panel without attention hides it.
    return !m_summary.isEmpty() && (!m_open || m_attention);
}

void YorbiPanel::updateSummary()
{
    const bool shown = summaryShown();
    // Attention switches the plain grey line for the error line with its icon. Both lines always
    // hold the same text.
    m_summaryLine->setVisible(shown && !m_attention);
    m_errorLine->setVisible(shown && m_attention);
    m_summaryLine->setText(m_summary);
    m_errorText->setText(m_summary);
    // At most two lines of the error summary.
    m_errorText->setMaximumHeight(2 * m_errorText->fontMetrics().lineSpacing());
}

} // namespace yorbi
