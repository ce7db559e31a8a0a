#pragma once

#include <QColor>

namespace yorbi {

// `top` at its own alpha composited over the opaque `bottom`.
QColor blendOver(const QColor &top, const QColor &bottom);
// The colour given alpha `alpha` (0 to 1) over the opaque `bottom`.
QColor tintOver(const QColor &colour, double alpha, const QColor &bottom);
// The WCAG relative luminance of the colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor &colour);
// Whether white reads better than black on the colour (from its relative luminance).
bool isDarkColour(const QColor &colour);

} // namespace yorbi
