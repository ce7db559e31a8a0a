/*
 * Defines each TextStyle's pixel size, weight and letter spacing, and builds fonts from them in
 * the app's text family scaled by a factor. yorbiFont uses the current effective text-size factor.
 * useTextStyle records a widget's style and any weight or spacing overrides as dynamic properties
 * before setting its font. reapplyTextStyles later rebuilds fonts from those properties for a root
 * and all its descendants, which is how a text-size change reaches widgets styled earlier.
 */
#include "yorbi_ui/text_style.h"

#include "yorbi_ui/app_fonts.h"
#include "yorbi_ui/text_size.h"

#include <QVariant>
#include <QWidget>

namespace yorbi {

namespace {

// Unscaled pixel size, weight and absolute letter spacing in pixels for one style.
struct StyleSpec
{
    double pixels;
    QFont::Weight weight;
    double letterSpacing;
};

StyleSpec specOf(TextStyle style)
{
    switch (style) {
    case TextStyle::DisplayLarge: return {57, QFont::Normal, -0.25};
    case TextStyle::DisplayMedium: return {45, QFont::Normal, 0};
    case TextStyle::DisplaySmall: return {36, QFont::Normal, 0};
    case TextStyle::HeadlineLarge: return {32, QFont::Normal, 0};
    case TextStyle::HeadlineMedium: return {28, QFont::Normal, 0};
    case TextStyle::HeadlineSmall: return {24, QFont::Normal, 0};
    case TextStyle::TitleLarge: return {22, QFont::Normal, 0};
    case TextStyle::TitleMedium: return {16, QFont::Medium, 0.15};
    case TextStyle::TitleSmall: return {14, QFont::Medium, 0.1};
    case TextStyle::LabelLarge: return {14, QFont::Medium, 0.1};
    case TextStyle::LabelMedium: return {12, QFont::Medium, 0.5};
    case TextStyle::LabelSmall: return {11, QFont::Medium, 0.5};
    case TextStyle::BodyLarge: return {16, QFont::Normal, 0.5};
    case TextStyle::BodyMedium: return {14, QFont::Normal, 0.25};
    case TextStyle::BodySmall: return {12, QFont::Normal, 0.4};
    }
    // Reached only for a value outside the enum.
    return {14, QFont::Normal, 0.25};
}

const char *const styleProperty = "yorbiTextStyle";
const char *const weightProperty = "yorbiTextWeight";
const char *const spacingProperty = "yorbiLetterSpacing";

QFont styledFont(const QWidget *widget)
{
    // The style is stored as an int property by useTextStyle.
    const auto style = TextStyle(widget->property(styleProperty).toInt());
    const QVariant weight = widget->property(weightProperty);
    // A weight override exists only if useTextStyle was given one. Otherwise the style's own
    // weight applies.
    QFont font = yorbiFont(style, weight.isValid() ? std::optional(QFont::Weight(weight.toInt())) : std::nullopt);
    const QVariant spacing = widget->property(spacingProperty);
    // A spacing override replaces the spacing yorbiFontAt took from the style.
    if (spacing.isValid())
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing.toDouble());
    return font;
}

} // namespace

double textStylePixels(TextStyle style)
{
    return specOf(style).pixels;
}

QFont yorbiFontAt(TextStyle style, double factor, std::optional<QFont::Weight> weight)
{
    const StyleSpec metrics = specOf(style);
    QFont font(AppFonts::textFamily());
    // Rounded after scaling: BodyLarge at 1.2 is 19.2, giving 19 px. The floor of 1 keeps a zero
    // or tiny factor from making an invalid size.
    font.setPixelSize(std::max(1, qRound(metrics.pixels * factor)));
    font.setWeight(weight.value_or(metrics.weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, metrics.letterSpacing);
    return font;
}

QFont yorbiFont(TextStyle style, std::optional<QFont::Weight> weight)
{
    // Reads the current factor on each call, so a font built here does not follow later changes by
    // itself.
    return yorbiFontAt(style, TextSize::effectiveFactor(), weight);
}

void useTextStyle(QWidget *widget, TextStyle style, std::optional<QFont::Weight> weight, std::optional<double> letterSpacing)
{
    widget->setProperty(styleProperty, int(style));
    // An empty QVariant clears an override left by an earlier call.
    widget->setProperty(weightProperty, weight ? QVariant(int(*weight)) : QVariant());
    widget->setProperty(spacingProperty, letterSpacing ? QVariant(*letterSpacing) : QVariant());
    widget->setFont(styledFont(widget));
}

void reapplyTextStyles(QWidget *root)
{
    // A root without its own style gets BodyMedium at the current scale, which its unstyled
    // children inherit.
    if (!root->property(styleProperty).isValid())
        root->setFont(yorbiFont(TextStyle::BodyMedium));
    // findChildren searches recursively. The root is put first so that a root with its own style
    // is restyled too.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (widget->property(styleProperty).isValid())
            widget->setFont(styledFont(widget));
    }
}

} // namespace yorbi
