/*
 * Provides the bold name look, a background tint derived from a colour and the current theme, and
 * a one-line name label that elides to its width. The label keeps the full text and recomputes the
 * elided text on construction and on every resize.
 */
#include "yorbi_ui/yorbi_people.h"

#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"

namespace yorbi {

YorbiTextLook yorbiNameStyle(YorbiTextLook look, std::optional<QColor> colour)
{
    look.font.setWeight(QFont::Bold);
    if (colour)
        look.colour = *colour;
    return look;
}

QColor yorbiTint(const QColor &colour)
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    QColor base = colour;
    // In the dark scheme, a colour with relative luminance under 0.02 (pure black gives 0) is
    // first swapped for grey 0x9E before tinting.
    if (scheme.dark && relativeLuminance(colour) < 0.02)
        base = QColor(0x9E, 0x9E, 0x9E);
    return tintOver(base, scheme.dark ? 0.30 : 0.16, scheme.surface);
}

YorbiNameText::YorbiNameText(QString text, std::optional<QColor> colour, std::optional<YorbiTextLook> look,
                             QWidget *parent)
    : QLabel(parent)
    , m_full(std::move(text))
{
    // With no look given, the default is the BodyLarge font in the label's current WindowText
    // colour.
    const YorbiTextLook base = look.value_or(YorbiTextLook{yorbiFont(TextStyle::BodyLarge), palette().color(QPalette::WindowText)});
    const YorbiTextLook name = yorbiNameStyle(base, colour);
    setFont(name.font);
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, name.colour);
    setPalette(shown);
    // The ignored horizontal policy, together with the zero minimum width below, lets layouts
    // squeeze the label so that elide() cuts the text instead of the label widening.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    elide();
}

QSize YorbiNameText::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void YorbiNameText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void YorbiNameText::elide()
{
    // Before layout the width is 0, so the full text's advance is used as the room and nothing is
    // cut.
    const int room = width() > 0 ? width() : fontMetrics().horizontalAdvance(m_full);
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, room));
}

} // namespace yorbi
