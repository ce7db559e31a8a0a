/*
 * Derives Material-style colour schemes from a seed colour by way of CIE L*C*h. The seed goes from
 * sRGB through linear RGB and D65 XYZ to Lab, then to chroma and hue. fromSeed keeps the seed's
 * hue, builds tonal palettes with fixed or floored chroma, and reads each role at a set tone for
 * light or dark. toneOf turns hue, chroma and tone back into sRGB, cutting the chroma by bisection
 * until the colour fits the gamut. lerp mixes two schemes channel by channel in sRGB.
 */
#include "yorbi_ui/color_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace yorbi {

namespace {

// Lightness runs from 0 to 100, chroma is the distance from the grey axis in the a*b* plane, and
// hue is in degrees from 0 to 360.
struct Lch
{
    double lightness;
    double chroma;
    double hue;
};

double toLinear(double channel)
{
    // The sRGB transfer curve from a gamma-encoded 0..1 channel to linear light; for example, 0.5
    // gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel)
{
    // The inverse of toLinear: 0.214 comes back to about 0.5.
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1 / 2.4) - 0.055;
}

// D65 white of CIE XYZ.
constexpr double whiteX = 0.95047, whiteY = 1.0, whiteZ = 1.08883;

double labF(double t)
{
    // The Lab companding function; below (6/29)^3 the cube root gives way to a straight line, so
    // the slope stays finite near zero.
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
}

double labInverse(double f)
{
    // The inverse of labF, applying the same threshold to the cube.
    const double cube = f * f * f;
    return cube > 216.0 / 24389.0 ? cube : (116 * f - 16) / (24389.0 / 27.0);
}

Lch lchOf(const QColor &colour)
{
    // Channels are made linear first; the matrix rows are the sRGB-to-XYZ coefficients, each
    // divided by the white, so that white gives about 1 for x, y and z.
    const double r = toLinear(colour.redF()), g = toLinear(colour.greenF()), b = toLinear(colour.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / whiteX;
    const double y = (0.2126 * r + 0.7152 * g + 0.0722 * b) / whiteY;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / whiteZ;
    // L* depends on Y alone: white gives 116 × 1 − 16 = 100, and black gives 0.
    const double l = 116 * labF(y) - 16;
    const double a = 500 * (labF(x) - labF(y));
    const double bb = 200 * (labF(y) - labF(z));
    // atan2 answers in −180..180 degrees; negative values are moved into 0..360 below.
    double hue = std::atan2(bb, a) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    // Chroma is the length of the (a*, b*) vector.
    return {l, std::hypot(a, bb), hue};
}

// Linear sRGB of an L*C*h colour; channels outside 0..1 mean out of gamut.
void linearRgbOf(const Lch &lch, double &r, double &g, double &b)
{
    // The inverse of lchOf: Lab from lightness, chroma and hue, then XYZ, then the XYZ-to-sRGB
    // matrix, with no clamping, so the caller can see channels that fall out of gamut.
    const double radians = lch.hue * std::numbers::pi / 180;
    const double fy = (lch.lightness + 16) / 116;
    const double fx = fy + lch.chroma * std::cos(radians) / 500;
    const double fz = fy - lch.chroma * std::sin(radians) / 200;
    const double x = labInverse(fx) * whiteX, y = labInverse(fy) * whiteY, z = labInverse(fz) * whiteZ;
    r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
}

bool inGamut(const Lch &lch)
{
    double r, g, b;
    linearRgbOf(lch, r, g, b);
    // A small tolerance, so that colours on the gamut edge that are off only by rounding still
    // count as inside.
    constexpr double slack = 1e-4;
    return std::min({r, g, b}) >= -slack && std::max({r, g, b}) <= 1 + slack;
}

QColor lerpColour(const QColor &from, const QColor &to, double t)
{
    // Each channel, alpha included, moves linearly in gamma-encoded sRGB: t of 0 gives from, and t
    // of 1 gives to.
    auto mix = [t](double a, double b) { return float(a + (b - a) * t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

// A hue and chroma pair; calling it with a tone gives that colour through toneOf.
struct TonalPalette
{
    double hue;
    double chroma;
    QColor operator()(double tone) const { return toneOf(hue, chroma, tone); }
};

} // namespace

QColor toneOf(double hueDegrees, double chroma, double tone)
{
    // Tones at or beyond either end give pure black or pure white, whatever the hue and chroma
    // are.
    if (tone <= 0)
        return QColor(Qt::black);
    if (tone >= 100)
        return QColor(Qt::white);
    // The full chroma is kept when it fits; otherwise a 24-step bisection between 0 and chroma
    // narrows to within chroma/2^24 of the gamut limit.
    double low = 0, high = chroma;
    if (!inGamut({tone, high, hueDegrees})) {
        for (int step = 0; step < 24; ++step) {
            const double middle = (low + high) / 2;
            (inGamut({tone, middle, hueDegrees}) ? low : high) = middle;
        }
        // low only ever takes chroma values that were found in gamut, so the result is read from
        // it rather than from high.
        high = low;
    }
    double r, g, b;
    linearRgbOf({tone, high, hueDegrees}, r, g, b);
    // Linear channels are clamped before fromLinear, whose pow has no real result for negative
    // input, and clamped again after it.
    auto channel = [](double linear) { return float(std::clamp(fromLinear(std::clamp(linear, 0.0, 1.0)), 0.0, 1.0)); };
    return QColor::fromRgbF(channel(r), channel(g), channel(b));
}

ColorScheme ColorScheme::fromSeed(const QColor &seed, bool dark)
{
    const Lch lch = lchOf(seed);
    // The primary chroma is at least 48, so a greyish seed still gives a coloured primary: a seed
    // of chroma 20 gets 48, while one of 70 keeps 70.
    const TonalPalette primary{lch.hue, std::max(48.0, lch.chroma)};
    const TonalPalette secondary{lch.hue, 16};
    // The tertiary hue is the seed's hue turned by 60 degrees and wrapped, so a hue of 330 gives
    // 30.
    const TonalPalette tertiary{std::fmod(lch.hue + 60, 360), 24};
    const TonalPalette neutral{lch.hue, 4};
    const TonalPalette neutralVariant{lch.hue, 8};
    // The error palette stays at hue 25 and chroma 84, whatever the seed is.
    const TonalPalette error{25, 84};

    ColorScheme s;
    s.dark = dark;
    s.shadow = QColor(Qt::black);
    if (!dark) {
        // In light schemes, accent roles sit at tone 40, their on-colours at 100, containers at 90
        // and their on-colours at 10.
        s.primary = primary(40), s.onPrimary = primary(100), s.primaryContainer = primary(90), s.onPrimaryContainer = primary(10);
        s.secondary = secondary(40), s.onSecondary = secondary(100);
        s.tertiary = tertiary(40), s.onTertiary = tertiary(100);
        s.error = error(40), s.onError = error(100);
        s.surface = neutral(98), s.onSurface = neutral(10), s.onSurfaceVariant = neutralVariant(30);
        s.surfaceContainerLowest = neutral(100), s.surfaceContainerLow = neutral(96), s.surfaceContainer = neutral(94);
        s.surfaceContainerHigh = neutral(92), s.surfaceContainerHighest = neutral(90);
        s.outline = neutralVariant(50), s.outlineVariant = neutralVariant(80);
        s.inverseSurface = neutral(20), s.onInverseSurface = neutral(95);
    } else {
        // Dark schemes mirror light ones: accents sit at tone 80, their on-colours at 20, and the
        // surfaces between 4 and 22.
        s.primary = primary(80), s.onPrimary = primary(20), s.primaryContainer = primary(30), s.onPrimaryContainer = primary(90);
        s.secondary = secondary(80), s.onSecondary = secondary(20);
        s.tertiary = tertiary(80), s.onTertiary = tertiary(20);
        s.error = error(80), s.onError = error(20);
        s.surface = neutral(6), s.onSurface = neutral(90), s.onSurfaceVariant = neutralVariant(80);
        s.surfaceContainerLowest = neutral(4), s.surfaceContainerLow = neutral(10), s.surfaceContainer = neutral(12);
        s.surfaceContainerHigh = neutral(17), s.surfaceContainerHighest = neutral(22);
        s.outline = neutralVariant(60), s.outlineVariant = neutralVariant(30);
        s.inverseSurface = neutral(90), s.onInverseSurface = neutral(20);
    }
    return s;
}

ColorScheme ColorScheme::lerp(const ColorScheme &from, const ColorScheme &to, double t)
{
    // t outside 0..1 is clamped, so lerp never extrapolates past either scheme.
    t = std::clamp(t, 0.0, 1.0);
    ColorScheme s;
    // The flag cannot be mixed, so it takes from's value below 0.5 and to's value from 0.5 on.
    s.dark = t < 0.5 ? from.dark : to.dark;
    // Member pointers to every colour role, shadow included; a role missing from this list is left
    // as a default, invalid QColor.
    QColor ColorScheme::*roles[] = {
        &ColorScheme::primary, &ColorScheme::onPrimary, &ColorScheme::primaryContainer, &ColorScheme::onPrimaryContainer,
        &ColorScheme::secondary, &ColorScheme::onSecondary, &ColorScheme::tertiary, &ColorScheme::onTertiary,
        &ColorScheme::error, &ColorScheme::onError, &ColorScheme::surface, &ColorScheme::onSurface,
        &ColorScheme::onSurfaceVariant, &ColorScheme::surfaceContainerLowest, &ColorScheme::surfaceContainerLow,
        &ColorScheme::surfaceContainer, &ColorScheme::surfaceContainerHigh, &ColorScheme::surfaceContainerHighest,
        &ColorScheme::outline, &ColorScheme::outlineVariant, &ColorScheme::inverseSurface,
        &ColorScheme::onInverseSurface, &ColorScheme::shadow};
    for (QColor ColorScheme::*role : roles)
        s.*role = lerpColour(from.*role, to.*role, t);
    return s;
}

} // namespace yorbi
