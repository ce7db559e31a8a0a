#pragma once

#include <QColor>

namespace yorbi {

// The colour roles of a Material Design 3 scheme that the kit draws with.
struct ColorScheme
{
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary;
    QColor tertiary, onTertiary;
    QColor error, onError;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, onInverseSurface;
    QColor shadow;

    // The scheme of tonal palettes grown from one seed colour, for light or dark brightness.
    static ColorScheme fromSeed(const QColor &seed, bool dark);
    // Every role on its way from `from` to `to` (t from 0 to 1); the brightness flips at the middle.
    static ColorScheme lerp(const ColorScheme &from, const ColorScheme &to, double t);
};

// The colour at tone `tone` (0 black to 100 white, the CIE L*) of the hue and chroma of the
// tonal palette, with the chroma cut to what sRGB can show at that tone.
QColor toneOf(double hueDegrees, double chroma, double tone);

} // namespace yorbi
