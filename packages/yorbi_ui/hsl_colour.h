#pragma once

#include <QColor>

namespace yorbi {

// A colour as hue (0 to 360), saturation, lightness and alpha (each 0 to 1), in doubles, so that
// sliders move smoothly and converting back gives the same bytes every time.
struct HslColour
{
    double alpha = 1.0;
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;

    static HslColour fromColour(const QColor &colour);
    // Each channel is rounded to the nearest byte (halves away from zero).
    QColor toColour() const;

    HslColour withHue(double value) const;
    HslColour withSaturation(double value) const;
    HslColour withLightness(double value) const;

    friend bool operator==(const HslColour &, const HslColour &) = default;
};

} // namespace yorbi
