#pragma once

#include <QFont>

#include <optional>

class QWidget;

namespace yorbi {

// The Material Design 3 (2021) type scale.
enum class TextStyle {
    DisplayLarge, DisplayMedium, DisplaySmall,
    HeadlineLarge, HeadlineMedium, HeadlineSmall,
    TitleLarge, TitleMedium, TitleSmall,
    LabelLarge, LabelMedium, LabelSmall,
    BodyLarge, BodyMedium, BodySmall,
};

// The one source of fonts: the style's size times the effective text factor (the device's
// factor times the chosen TextSize), in the style's weight unless `weight` is given.
QFont yorbiFont(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);
// The same at an explicit factor, for previews of other text sizes.
QFont yorbiFontAt(TextStyle style, double factor, std::optional<QFont::Weight> weight = std::nullopt);
// The style's size in logical pixels at factor 1.
double textStylePixels(TextStyle style);

// Gives `widget` the style's font and keeps it when the text size changes (see TextSize::apply).
void useTextStyle(QWidget *widget, TextStyle style, std::optional<QFont::Weight> weight = std::nullopt,
                  std::optional<double> letterSpacing = std::nullopt);
// Sets the fonts of `root` and of every styled widget below it again from the current text size.
void reapplyTextStyles(QWidget *root);

} // namespace yorbi
