/*
 * Converts between QColor and HSL held as doubles, using the hexcone formulas. The with functions
 * return altered copies and clamp nothing, so out-of-range values only meet their limits in
 * toColour.
 */
#include "yorbi_ui/hsl_colour.h"

#include <algorithm>
#include <cmath>

namespace yorbi {

namespace {

// The remainder with the divisor's sign, so negative hues wrap into 0..360.
double floorMod(double value, double divisor)
{
    const double rest = std::fmod(value, divisor);
    return rest < 0 ? rest + divisor : rest;
}

// Clamped to 0..1 first; lround sends halves away from zero, so 0.5 gives 127.5 and then 128.
int toByte(double channel)
{
    return int(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

} // namespace

HslColour HslColour::fromColour(const QColor &colour)
{
    // Any colour spec is turned into RGB first, and its 8-bit channels are read.
    const QColor rgb = colour.toRgb();
    const double red = rgb.red() / 255.0;
    const double green = rgb.green() / 255.0;
    const double blue = rgb.blue() / 255.0;
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double delta = max - min;

    double hue = 0.0;
    // A grey, including black and white, has no hue and gets 0.
    if (max == 0.0 || delta == 0.0)
        hue = 0.0;
    else if (max == red)
        hue = 60.0 * floorMod((green - blue) / delta, 6.0);
    else if (max == green)
        hue = 60.0 * ((blue - red) / delta + 2.0);
    else
        hue = 60.0 * ((red - green) / delta + 4.0);

    const double lightness = (max + min) / 2.0;
    // White is forced to 0 because the divisor is then zero. Black gives 0/1. The clamp absorbs
    // rounding just above 1.
    const double saturation = lightness == 1.0 ? 0.0 : std::clamp(delta / (1.0 - std::abs(2.0 * lightness - 1.0)), 0.0, 1.0);
    return HslColour{rgb.alpha() / 255.0, hue, std::isnan(saturation) ? 0.0 : saturation, lightness};
}

QColor HslColour::toColour() const
{
    // Hue wraps, so 370 acts as 10 and -30 as 330.
    const double h = floorMod(hue, 360.0);
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double secondary = chroma * (1.0 - std::abs(floorMod(h / 60.0, 2.0) - 1.0));
    const double match = lightness - chroma / 2.0;

    double red = 0, green = 0, blue = 0;
    // Each 60-degree sextant chooses which channel takes the chroma and which takes the secondary.
    if (h < 60.0) {
        red = chroma;
        green = secondary;
    } else if (h < 120.0) {
        red = secondary;
        green = chroma;
    } else if (h < 180.0) {
        green = chroma;
        blue = secondary;
    } else if (h < 240.0) {
        green = secondary;
        blue = chroma;
    } else if (h < 300.0) {
        red = secondary;
        blue = chroma;
    } else {
        red = chroma;
        blue = secondary;
    }
    // match lifts all three channels to the requested lightness.
    return QColor(toByte(red + match), toByte(green + match), toByte(blue + match), toByte(alpha));
}

// The value is stored as given, with no wrapping or clamping.
HslColour HslColour::withHue(double value) const
{
    HslColour copy = *this;
    copy.hue = value;
    return copy;
}

HslColour HslColour::withSaturation(double value) const
{
    HslColour copy = *this;
    copy.saturation = value;
    return copy;
}

HslColour HslColour::withLightness(double value) const
{
    HslColour copy = *this;
    copy.lightness = value;
    return copy;
}

} // namespace yorbi
