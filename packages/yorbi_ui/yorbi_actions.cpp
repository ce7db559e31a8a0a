/*
 * Draws the kit's coloured action circles, icon circles, label pills and popup-menu rows. Each
 * action has a fixed label, glyph and colour from a table indexed by the enum. Circles tint that
 * colour for the current theme through YorbiTint, paint a ringed disc with a glyph over it, and
 * take a tap only when given a callback. A menu entry carries a factory for its leading circle.
 * buildMenuRow calls that factory once per row and makes the circle transparent to the mouse, so
 * the whole 56-pixel row takes the press.
 */
#include "yorbi_ui/yorbi_actions.h"

#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace yorbi {

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// A per-channel blend in RGB, alpha included. t = 0 gives `from`, and t = 0.15 moves each channel
// 15% of the way toward `to`.
QColor lerp(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// A glyph drawn as a path: first stroked in `outline` (cutting it out of what lies beneath),
// then filled in `colour`.
void drawOutlined(QPainter &painter, const YorbiGlyph &glyph, qreal pixels, QPointF topLeft, const QColor &colour,
                  const QColor &outline, qreal outlineWidth)
{
    const QFont font = glyph.font(pixels);
    QPainterPath path;
    // addText puts the baseline at y, so adding the ascent makes topLeft the top of the text box.
    path.addText(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent(), font, glyph.text());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // An invalid outline or a zero width skips the stroke and leaves the fill alone.
    // YorbiActionCircle passes its circle fill here, so the stroke reads as a gap where one mark
    // overlaps the other.
    if (outline.isValid() && outlineWidth > 0) {
        painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}

// The size is in pixels and the text is centred in the box, so a glyph larger than the box
// overflows equally on every side.
void drawGlyphCentred(QPainter &painter, const YorbiGlyph &glyph, const QRectF &box, qreal pixels, const QColor &colour)
{
    painter.save();
    painter.setFont(glyph.font(pixels));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, glyph.text());
    painter.restore();
}

// Drawn on a 24-unit grid scaled to the width. At width 48, u = 2, so the dot sits at (6, 24) with
// radius 4.4 and each shaft is 4.8 wide.
void paintFanOut(QPainter &painter, qreal width, const QColor &colour)
{
    const qreal u = width / 24.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPointF centre(3 * u, 12 * u);
    painter.drawEllipse(centre, 2.2 * u, 2.2 * u);
    painter.setPen(QPen(colour, 2.4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (QPointF tip : {QPointF(19.5 * u, 4.5 * u), QPointF(21 * u, 12 * u), QPointF(19.5 * u, 19.5 * u)}) {
        painter.drawLine(centre, tip);
        // The direction from the tip back to the centre. The two head strokes sit 0.6 rad either
        // side of it and are 4.2 units long.
        const double back = std::atan2(centre.y() - tip.y(), centre.x() - tip.x());
        for (double turn : {0.6, -0.6}) {
            const double angle = back + turn;
            painter.drawLine(tip, tip + QPointF(std::cos(angle), std::sin(angle)) * 4.2 * u);
        }
    }
    painter.restore();
}

// The disc is inset by half the 1.5 pen width so the ring stays inside the box. The ring is the
// ink colour at alpha 0.7.
void paintCircle(QPainter &painter, const QRectF &box, const QColor &fill, const QColor &ink)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(ink, 0.7), 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(box.adjusted(0.75, 0.75, -0.75, -0.75));
}

} // namespace

// Reads the theme on each call, so circles painted during a switch follow the blend.
QColor YorbiTint::inkOn(const QWidget *, const QColor &colour)
{
    const ColorScheme &colours = AppTheme::current().scheme();
    return colours.dark ? colour : lerp(colour, colours.onSurface, 0.15);
}

QColor YorbiTint::fillOn(const QWidget *, const QColor &colour)
{
    const ColorScheme &colours = AppTheme::current().scheme();
    return tintOver(colour, colours.dark ? 0.28 : 0.16, colours.surface);
}

// The enum value indexes the table, so its rows must stay in the enumerators' order. Rows with an
// empty glyph are the marks YorbiActionGlyph draws itself.
const YorbiActionInfo &actionInfo(YorbiAction action)
{
    static const YorbiActionInfo infos[] = {
        {QStringLiteral("Appear offline"), YorbiGlyph::material(MaterialGlyph::visibilityOff), QColor(0x60, 0x7D, 0x8B)},
        {QStringLiteral("Call"), {}, QColor(0x2E, 0x7D, 0x32)},
        {QStringLiteral("Chat"), {}, QColor(0x15, 0x65, 0xC0)},
        {QStringLiteral("Log out"), YorbiGlyph::material(MaterialGlyph::logout), QColor(0xD3, 0x2F, 0x2F)},
        {QStringLiteral("Send to many"), {}, QColor(0x8E, 0x44, 0xAD)},
        {QStringLiteral("Settings"), YorbiGlyph::material(MaterialGlyph::settings), QColor(0x54, 0x6E, 0x7A)},
        {QStringLiteral("Share"), YorbiGlyph::material(MaterialGlyph::share), QColor(0x00, 0x89, 0x7B)},
        {QStringLiteral("Video message"), {}, QColor(0xE6, 0x51, 0x00)},
    };
    return infos[int(action)];
}

YorbiIconCircle::YorbiIconCircle(YorbiGlyph glyph, QColor colour, int size, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_glyph(std::move(glyph))
    , m_colour(std::move(colour))
    , m_onTap(std::move(onTap))
{
    setFixedSize(size, size);
    // The pointer cursor appears only when a tap does something.
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void YorbiIconCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Colours are taken at paint time. The glyph is 52% of the width, so a 40 px circle gets a
    // 20.8 px glyph.
    const QColor ink = YorbiTint::inkOn(this, m_colour);
    paintCircle(painter, rect(), YorbiTint::fillOn(this, m_colour), ink);
    drawGlyphCentred(painter, m_glyph, rect(), width() * 0.52, ink);
}

// Without a callback the press is ignored and goes on to the parent, for example a menu row.
void YorbiIconCircle::mousePressEvent(QMouseEvent *event)
{
    if (m_onTap)
        event->accept();
    else
        event->ignore();
}

void YorbiIconCircle::mouseReleaseEvent(QMouseEvent *event)
{
    // The tap fires on a release inside the circle, so dragging out before letting go cancels it.
    if (m_onTap && rect().contains(event->position().toPoint()))
        m_onTap();
}

YorbiActionGlyph::YorbiActionGlyph(YorbiAction action, int size, QColor colour, QColor outline, QWidget *parent)
    : QWidget(parent)
    , m_action(action)
    , m_colour(std::move(colour))
    , m_outline(std::move(outline))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Marks are laid out on an 80-unit grid, u = width / 80. At width 40, u = 0.5, so the call handset
// is 33 px high starting 4 px down, with the second glyph at x = 20.
void YorbiActionGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal s = width();
    const qreal u = s / 80.0;
    const qreal camera = 512.0 / 576.0;
    switch (m_action) {
    case YorbiAction::sendToMany:
        paintFanOut(painter, s, m_colour);
        break;
    case YorbiAction::chat:
        drawGlyphCentred(painter, YorbiGlyph::awesome(0xF086), rect(), 0.8 * s, m_colour);
        break;
    case YorbiAction::call:
        drawOutlined(painter, YorbiGlyph::material(MaterialGlyph::call), 66 * u, QPointF(0, 8 * u), m_colour, {}, 0);
        drawOutlined(painter, YorbiGlyph::awesome(0xF03D), 42 * u * camera, QPointF(40 * u, 0), m_colour, m_outline, 4 * u);
        break;
    case YorbiAction::videoMessage:
        drawOutlined(painter, YorbiGlyph::awesome(0xF075), 64 * u, QPointF(0, 4 * u), m_colour, {}, 0);
        drawOutlined(painter, YorbiGlyph::awesome(0xF03D), 50 * u * camera, QPointF(30 * u, 32 * u), m_colour, m_outline,
                     4.2 * u);
        break;
    // Every other action uses its table glyph centred at the full widget size.
    default:
        drawGlyphCentred(painter, actionInfo(m_action).glyph, rect(), s, m_colour);
        break;
    }
}

YorbiActionCircle::YorbiActionCircle(YorbiAction action, int size, std::function<void()> onTap,
                                     std::optional<QString> label, QWidget *parent)
    : QWidget(parent)
    , m_action(action)
    , m_onTap(std::move(onTap))
{
    setFixedSize(size, size);
    // An explicit label replaces the action's own as the tooltip.
    setToolTip(label.value_or(actionInfo(action).label));
    const QColor colour = actionInfo(action).colour;
    // At size 40 the glyph child is 21 px, or 32 px for video message. It is centred with integer
    // division, giving offsets of 9 and 4.
    const int glyphSize = qRound(size * (action == YorbiAction::videoMessage ? 0.8 : 0.52));
    // The glyph's colours are fixed here. Ink is the glyph colour, and the circle's fill is the
    // outline, so the cut-out matches the disc behind it.
    auto *glyph = new YorbiActionGlyph(action, glyphSize, YorbiTint::inkOn(this, colour), YorbiTint::fillOn(this, colour), this);
    glyph->move((size - glyphSize) / 2, (size - glyphSize) / 2);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void YorbiActionCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor colour = actionInfo(m_action).colour;
    // Only the disc is painted here. The glyph is the child widget, which passes mouse events
    // through to this circle.
    paintCircle(painter, rect(), YorbiTint::fillOn(this, colour), YorbiTint::inkOn(this, colour));
}

void YorbiActionCircle::mousePressEvent(QMouseEvent *event)
{
    if (m_onTap)
        event->accept();
    else
        event->ignore();
}

void YorbiActionCircle::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && rect().contains(event->position().toPoint()))
        m_onTap();
}

YorbiLabelPill::YorbiLabelPill(QString text, QColor background, std::optional<QColor> foreground, YorbiGlyph glyph,
                               QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_background(std::move(background))
    , m_foreground(foreground.value_or(QColor(Qt::white)))
    , m_glyph(std::move(glyph))
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // Bold at 85% of the inherited point size.
    bold.setPointSizeF(font().pointSizeF() * 0.85);
    setFont(bold);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize YorbiLabelPill::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int glyphWidth = m_glyph.isNull() ? 0 : 14 + 4;
    // Width is 12 + (14 + 4 when there is a glyph) + text + 12, and height is max(text height, 14)
    // + 8. For example, a 20 px text with no glyph gives a width of 44.
    return {12 + glyphWidth + metrics.horizontalAdvance(m_text) + 12, qMax(metrics.height(), 14) + 8};
}

void YorbiLabelPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    // A corner radius of half the height makes the ends fully round.
    painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    int x = 12;
    if (!m_glyph.isNull()) {
        drawGlyphCentred(painter, m_glyph, QRectF(x, 0, 14, height()), 14, m_foreground);
        x += 18;
    }
    painter.setPen(m_foreground);
    painter.drawText(QRect(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

QWidget *yorbiOnOffPill(bool on, QWidget *parent)
{
    // Off returns an empty 0×0 widget rather than null, so callers can add the result to a layout
    // either way.
    if (!on) {
        auto *nothing = new QWidget(parent);
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    const ColorScheme &colours = AppTheme::current().scheme();
    return new YorbiLabelPill(QStringLiteral("On"), colours.primary, colours.onPrimary, {}, parent);
}

YorbiMenuEntry yorbiIconMenuItem(YorbiGlyph glyph, QColor colour, QString label, QVariant value, bool destructive)
{
    YorbiMenuEntry entry;
    // The factory captures glyph and colour by value. The destructive error colour is read each
    // time a row is built.
    entry.leading = [glyph, colour, destructive] {
        return new YorbiIconCircle(glyph, destructive ? AppTheme::current().scheme().error : colour, 40);
    };
    entry.label = std::move(label);
    entry.value = std::move(value);
    entry.destructive = destructive;
    return entry;
}

YorbiMenuEntry yorbiActionMenuItem(YorbiAction action, QVariant value, std::optional<QString> label, std::optional<bool> on)
{
    YorbiMenuEntry entry;
    // A fresh circle is made for every call, so each built row owns its own.
    entry.leading = [action] { return new YorbiActionCircle(action, 40); };
    entry.label = label.value_or(actionInfo(action).label);
    entry.value = std::move(value);
    entry.on = on;
    return entry;
}

namespace {

// A menu row: the whole row is one press target.
class MenuRow final : public QWidget
{
public:
    MenuRow(std::function<void()> onChosen, QWidget *parent)
        : QWidget(parent)
        , m_onChosen(std::move(onChosen))
    {
        // WA_Hover makes entering and leaving the row repaint it, and paintEvent relies on
        // underMouse.
        setFixedHeight(56);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The row has no background of its own and paints only the hover overlay.
        if (!underMouse())
            return;
        QPainter painter(this);
        QColor hover = palette().color(QPalette::WindowText);
        hover.setAlphaF(0.08f);
        painter.fillRect(rect(), hover);
    }
    // Taking the press keeps it from the scrim below, and brings the release here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Chooses the entry only when the release lands inside the row.
        if (rect().contains(event->position().toPoint()) && m_onChosen)
            m_onChosen();
    }

private:
    std::function<void()> m_onChosen;
};

} // namespace

QWidget *buildMenuRow(const YorbiMenuEntry &entry, std::function<void()> onChosen, QWidget *parent)
{
    auto *row = new MenuRow(std::move(onChosen), parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(16);
    if (entry.leading) {
        QWidget *leading = entry.leading();
        // The leading circle would otherwise take or drop presses itself; made transparent, it
        // lets presses on it reach the row.
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(leading);
    }
    auto *label = new QLabel(entry.label, row);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    if (entry.destructive) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AppTheme::current().scheme().error);
        label->setPalette(palette);
    }
    // The stretch factor pushes the optional pill to the right edge.
    layout->addWidget(label, 1);
    if (entry.on)
        layout->addWidget(yorbiOnOffPill(*entry.on, row));
    return row;
}

} // namespace yorbi
