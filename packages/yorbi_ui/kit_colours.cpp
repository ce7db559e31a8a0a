/*
 * Colour helpers in floating-point RGB: compositing a colour over an opaque background, and
 * choosing dark or light text by WCAG relative luminance.
 */
#include "yorbi_ui/kit_colours.h"


#include <cmath>

namespace yorbi {

namespace {

double linear(double channel)
{
    // sRGB to linear light, with the 0.03928 threshold used by WCAG.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor blendOver(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    // The result is opaque, and the bottom colour's own alpha is ignored.
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

QColor tintOver(const QColor &colour, double alpha, const QColor &bottom)
{
    QColor top = colour;
    top.setAlphaF(float(alpha));
    return blendOver(top, bottom);
}

bool isDarkColour(const QColor &colour)
{
    // The luminance at which black and white text have the same contrast.
    return relativeLuminance(colour) <= 0.179;
}

} // namespace yorbi
