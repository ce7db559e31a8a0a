/*
 * Tests the app theme: following the system brightness with a timed palette blend driven by a fake
 * clock, light and dark schemes taken from one seed colour, the rule that picks a field's border
 * side, and the stops of the soft gradient. The first test installs the theme against an
 * overridden system brightness and reads QApplication's palette as it changes.
 */
#include "yorbi_ui/theme.h"

#include "yorbi_ui/yorbi_look.h"

#include "platform/system_appearance.h"
#include "tests/support/fake_clock.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace yorbi;
using Brightness = platform::SystemAppearance::Brightness;

TEST(AppTheme, FollowsTheSystemSwitchingOverTwoHundredMilliseconds)
{
    test::FakeClock clock;
    platform::SystemAppearance::instance().setOverrideForTesting(Brightness::Light);
    AppTheme::install();
    const QColor lightSurface = AppTheme::light().scheme().surface;
    const QColor darkSurface = AppTheme::dark().scheme().surface;
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightSurface);
    EXPECT_FALSE(AppTheme::current().isDark());

    platform::SystemAppearance::instance().setOverrideForTesting(Brightness::Dark);
    // 112 ms into the switch, the window colour must sit strictly between the two surfaces in
    // lightness.
    clock.advance(112);
    const QColor between = QApplication::palette().color(QPalette::Window);
    EXPECT_LT(between.lightness(), lightSurface.lightness());
    EXPECT_GT(between.lightness(), darkSurface.lightness());
    // After a further 100 ms, 212 in all, the switch is past its 200 ms, so the palette must hold
    // the dark surface exactly.
    clock.advance(100);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkSurface);
    EXPECT_TRUE(AppTheme::current().isDark());
    // Highlight follows the dark scheme's primary colour.
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), AppTheme::dark().scheme().primary);
}

TEST(AppTheme, BothBrightnessesComeFromOneSeed)
{
    const ColorScheme light = AppTheme::light().scheme();
    const ColorScheme dark = AppTheme::dark().scheme();
    EXPECT_GT(light.surface.lightness(), 240);
    EXPECT_LT(dark.surface.lightness(), 30);
    // The primary stays blue in both (its palette keeps the seed's L*C*h hue, not its HSL hue).
    EXPECT_NEAR(light.primary.hslHue(), QColor::fromRgba(AppTheme::seed).hslHue(), 25);
    EXPECT_NEAR(dark.primary.hslHue(), QColor::fromRgba(AppTheme::seed).hslHue(), 25);
    // Text on the light primary must be nearly white.
    EXPECT_GT(light.onPrimary.lightness(), 250);
}

TEST(AppTheme, AFieldSideIsChosenDisabledFirstThenErrorThenFocus)
{
    const FieldTheme field = AppTheme::fieldTheme(AppTheme::light().scheme());
    const ColorScheme scheme = AppTheme::light().scheme();
    // A false first argument gives the disabled side even when the other two are set. Otherwise a
    // true second argument gives the error colour, a true third gives the primary, and neither
    // gives the outline variant.
    EXPECT_EQ(field.sideFor(false, true, true).colour, field.disabled.colour);
    // With both error and focus set, the side takes the 1.6 width.
    EXPECT_EQ(field.sideFor(true, true, true).width, 1.6);
    EXPECT_EQ(field.sideFor(true, true, false).colour, scheme.error);
    EXPECT_EQ(field.sideFor(true, false, true).colour, scheme.primary);
    EXPECT_EQ(field.sideFor(true, false, false).colour, scheme.outlineVariant);
    EXPECT_EQ(AppTheme::fieldBorder(24).radius, 24);
    // Without an argument the radius is 16.
    EXPECT_EQ(AppTheme::fieldBorder().radius, 16);
}

TEST(YorbiColors, TheSoftGradientTakesTheGivenAlpha)
{
    // An alpha of 0 clears every stop. At 1 the three stops run from 0.0, through pink at 0.55, to
    // peach.
    const QGradientStops clear = YorbiColors::soft(0.0, QRectF(0, 0, 10, 10)).stops();
    const QGradientStops full = YorbiColors::soft(1.0, QRectF(0, 0, 10, 10)).stops();
    ASSERT_EQ(full.size(), 3);
    for (const QGradientStop &stop : clear)
        EXPECT_EQ(stop.second.alpha(), 0);
    EXPECT_EQ(full.at(0).first, 0.0);
    EXPECT_EQ(full.at(1).first, 0.55);
    EXPECT_EQ(full.at(1).second, QColor::fromRgba(YorbiColors::pink));
    EXPECT_EQ(full.at(2).second, QColor::fromRgba(YorbiColors::peach));
}
