/*
 * Draws the provider-branded sign-in buttons. SocialButtonColours::of picks background, text and
 * border colours from the provider id and the theme. SocialButton measures and draws its label in
 * one fixed 15-pixel medium Roboto font, and centres the icon and label together as one block. It
 * draws Google's mark from an embedded SVG and any other provider's icon as a text glyph. Pressing
 * calls the stored action; a button built without one is disabled and drawn faded.
 */
#include "yorbi_account/ui/social_button.h"

#include "yorbi_ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace yorbi {

namespace {

// The layout is in pixels: the button is 48 tall, and the icon and label sit between two 16-pixel
// side paddings with a 12-pixel gap between them.
constexpr int minHeight = 48;
constexpr int sidePadding = 16;
constexpr int gap = 12;
// The Google mark gets a 20-pixel box; other providers' glyphs are drawn at 22 pixels.
constexpr int googleBox = 20;
constexpr int iconPixels = 22;
// These are the alphas used when disabled: 0.6 for the background, and 0.5 for the text and the
// Google mark.
constexpr double fadedBackground = 0.6;
constexpr double fadedText = 0.5;

// The mark of Google's published sign-in branding, on its 48 by 48 grid.
constexpr char googleMark[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">
<path fill="#EA4335" d="M24 9.5c3.54 0 6.71 1.22 9.21 3.6l6.85-6.85C35.9 2.38 30.47 0 24 0 14.62 0 6.51 5.38 2.56 13.22l7.98 6.19C12.43 13.72 17.74 9.5 24 9.5z"/>
<path fill="#4285F4" d="M46.98 24.55c0-1.57-.15-3.09-.38-4.55H24v9.02h12.94c-.58 2.96-2.26 5.48-4.78 7.18l7.73 6c4.51-4.18 7.09-10.36 7.09-17.65z"/>
<path fill="#FBBC05" d="M10.53 28.59c-.48-1.45-.76-2.99-.76-4.59s.27-3.14.76-4.59l-7.98-6.19C.92 16.46 0 20.12 0 24c0 3.88.92 7.54 2.56 10.78l7.97-6.19z"/>
<path fill="#34A853" d="M24 48c6.48 0 11.93-2.13 15.89-5.81l-7.73-6c-2.15 1.45-4.92 2.3-8.16 2.3-6.26 0-11.57-4.22-13.47-9.91l-7.98 6.19C6.51 42.62 14.62 48 24 48z"/>
</svg>)";

// Built afresh on each call; sizeHint, shownLabel and paintEvent all measure with it, so a change
// here moves width and elision together.
QFont labelFont()
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    return font;
}

// Sets the alpha byte to 0xFF so a plain 0xRRGGBB literal comes out fully opaque; for example,
// 0x1877F2 becomes 0xFF1877F2.
QColor opaque(QRgb rgb)
{
    return QColor::fromRgb(rgb | 0xFF000000u);
}

// Takes the colour by value and returns that copy with the new alpha.
QColor faded(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

// Google has its own light and dark sets, and Facebook one set for both themes. Any other id gets
// a monochrome button that inverts with the theme and whose border matches its background.
SocialButtonColours SocialButtonColours::of(const QString &providerId, bool darkTheme)
{
    if (providerId == QLatin1String("google"))
        return darkTheme ? SocialButtonColours{opaque(0x131314), opaque(0xE3E3E3), opaque(0x8E918F)}
                         : SocialButtonColours{opaque(0xFFFFFF), opaque(0x1F1F1F), opaque(0x747775)};
    if (providerId == QLatin1String("facebook"))
        return {opaque(0x1877F2), opaque(0xFFFFFF), opaque(0x1877F2)};
    return darkTheme ? SocialButtonColours{opaque(0xFFFFFF), opaque(0x000000), opaque(0xFFFFFF)}
                     : SocialButtonColours{opaque(0x000000), opaque(0xFFFFFF), opaque(0x000000)};
}

void paintGoogleG(QPainter &painter, const QRectF &box)
{
    // A function-local static, so the SVG is parsed once on the first call and every button after
    // that reuses it.
    static QSvgRenderer renderer{QByteArray(googleMark)};
    renderer.render(&painter, box);
}

SocialButton::SocialButton(SocialProvider provider, const QString &label, std::function<void()> onPressed, QWidget *parent)
    : QAbstractButton(parent)
    , m_provider(std::move(provider))
    , m_onPressed(std::move(onPressed))
{
    setText(label);
    setAccessibleName(label);
    // A null action leaves the button disabled, which blocks clicks and makes paintEvent draw it
    // faded.
    setEnabled(bool(m_onPressed));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

int SocialButton::iconWidth() const
{
    return m_provider.id == QLatin1String("google") ? googleBox : iconPixels;
}

QString SocialButton::shownLabel(int width) const
{
    // This is the room left for text after both paddings, the icon and the gap. In a 300-pixel
    // button with the Google mark it is 300 - 32 - 20 - 12 = 236 pixels; a negative room is
    // clamped to 0.
    const int room = width - 2 * sidePadding - iconWidth() - gap;
    return QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, qMax(0, room));
}

QSize SocialButton::sizeHint() const
{
    // This is the width that shows the whole label unelided; the height is always minHeight.
    const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(text());
    return {2 * sidePadding + iconWidth() + gap + textWidth, minHeight};
}

void SocialButton::paintEvent(QPaintEvent *)
{
    const SocialButtonColours colours = SocialButtonColours::of(m_provider.id, AppTheme::current().isDark());
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel antialiased border inside the widget, and a radius of
    // half the height gives fully round ends.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = face.height() / 2;
    painter.setPen(QPen(colours.border, 1));
    painter.setBrush(enabled ? colours.background : faded(colours.background, fadedBackground));
    painter.drawRoundedRect(face, radius, radius);
    // While pressed, a wash of the text colour at 0.1 alpha is laid over the face.
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(colours.text, 0.1));
        painter.drawRoundedRect(face, radius, radius);
    }

    const QString label = shownLabel(width());
    const QFontMetrics metrics(labelFont());
    const int contentWidth = iconWidth() + gap + metrics.horizontalAdvance(label);
    // The icon and label are centred as one block but never start closer than sidePadding to the
    // left edge; a 150-wide block in a 300-wide button starts at 75.
    const double left = qMax<double>(sidePadding, (width() - contentWidth) / 2.0);
    const QColor textColour = enabled ? colours.text : faded(colours.text, fadedText);
    const QRectF iconBox(left, (height() - iconWidth()) / 2.0, iconWidth(), iconWidth());
    if (m_provider.id == QLatin1String("google")) {
        // The SVG does not use the pen colour, so it is faded with painter opacity, which is reset
        // before the label is drawn.
        painter.setOpacity(enabled ? 1 : fadedText);
        paintGoogleG(painter, iconBox);
        painter.setOpacity(1);
    } else {
        // Other providers' icons are text glyphs in the label font at 22 pixels, drawn in the text
        // colour.
        QFont iconFont = labelFont();
        iconFont.setPixelSize(iconPixels);
        painter.setFont(iconFont);
        painter.setPen(textColour);
        painter.drawText(iconBox, Qt::AlignCenter, m_provider.icon);
    }
    painter.setFont(labelFont());
    painter.setPen(textColour);
    // The label box starts after the icon and gap and ends sidePadding from the right edge; the
    // label was already elided to this width.
    painter.drawText(QRectF(iconBox.right() + gap, 0, width() - iconBox.right() - gap - sidePadding, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, label);
}

} // namespace yorbi
