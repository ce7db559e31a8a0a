#pragma once

#include <QColor>

class QWidget;

namespace yorbi {

// The colour roles the kit's widgets draw with, read from the widget's palette, which the
// application theme fills from its colour scheme.
struct KitColours
{
    QColor surface;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor surfaceContainerHighest;
    QColor primary;
    QColor onPrimary;
    QColor error;
    QColor onError;
    bool dark = false;

    static KitColours of(const QWidget *widget);
};

// `top` at its own alpha composited over the opaque `bottom`.
QColor blendOver(const QColor &top, const QColor &bottom);
// The colour given alpha `alpha` (0 to 1) over the opaque `bottom`.
QColor tintOver(const QColor &colour, double alpha, const QColor &bottom);
// Whether white reads better than black on the colour (from its relative luminance).
bool isDarkColour(const QColor &colour);

} // namespace yorbi
