/*
 * Tests the colour code helpers: six-digit hex output, hex parsing, HSL conversion in both
 * directions, the sliders' code field, and the swatch's centre mark and size.
 */
#include "yorbi_ui/hsl_colour.h"
#include "yorbi_ui/yorbi_colour_sliders.h"
#include "yorbi_ui/yorbi_colour_swatch.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

TEST(ColourCodeTest, HexWritesSixUpperCaseDigitsWithoutAlpha)
{
    EXPECT_EQ(YorbiColourSliders::hex(QColor(255, 0, 0)), QStringLiteral("FF0000"));
    EXPECT_EQ(YorbiColourSliders::hex(QColor(0, 0, 10)), QStringLiteral("00000A"));
    // Alpha is dropped and letters come out upper case.
    EXPECT_EQ(YorbiColourSliders::hex(QColor(0x12, 0xab, 0x3f, 0x20)), QStringLiteral("12AB3F"));
}

TEST(ColourCodeTest, ParseHexReadsTheFormsPeopleType)
{
    const QColor expected(0xAA, 0xBB, 0xCC);
    // A three-digit code expands each digit, so all four forms mean the same colour. A leading #,
    // surrounding blanks and mixed case are accepted, and alpha is always full.
    for (const char *text : {"#abc", "abc", "  AABBCC  ", "#AaBbCc"}) {
        const std::optional<QColor> colour = YorbiColourSliders::parseHex(QString::fromUtf8(text));
        ASSERT_TRUE(colour) << text;
        EXPECT_EQ(*colour, expected) << text;
        EXPECT_EQ(colour->alpha(), 255) << text;
    }
    // Rejected: nothing, a lone #, four, five or seven digits, non-hex letters, a doubled #, an
    // inner blank and a sign.
    for (const char *text : {"", "#", "abcd", "#abcde", "ggg", "##abc", "12 456", "+12345", "#1234567"})
        EXPECT_FALSE(YorbiColourSliders::parseHex(QString::fromUtf8(text))) << text;
}

TEST(HslColourTest, ConvertsToTheExactBytes)
{
    // The hue strip behind the colour slider: hues 0 to 360 in steps of 30 at 0.9 and 0.55.
    const char *strip[] = {"F42525", "F48C25", "F4F425", "8CF425", "25F425", "25F48C", "25F4F4",
                           "258CF4", "2525F4", "8C25F4", "F425F4", "F4258C", "F42525"};
    for (int i = 0; i <= 12; ++i) {
        // The fields in order are alpha, hue, saturation and lightness; hue 360 must give the same
        // bytes as hue 0.
        const HslColour colour{1.0, i * 30.0, 0.9, 0.55};
        EXPECT_EQ(YorbiColourSliders::hex(colour.toColour()), QString::fromUtf8(strip[i])) << i * 30;
    }
    EXPECT_EQ(YorbiColourSliders::hex(HslColour{1.0, 200, 0.5, 0.05}.toColour()), QStringLiteral("060F13"));
    EXPECT_EQ(YorbiColourSliders::hex(HslColour{1.0, 200, 0.5, 0.5}.toColour()), QStringLiteral("4095BF"));
    EXPECT_EQ(YorbiColourSliders::hex(HslColour{1.0, 200, 0.5, 0.95}.toColour()), QStringLiteral("ECF4F9"));
    // Saturation 0 gives equal channels whatever the hue.
    EXPECT_EQ(YorbiColourSliders::hex(HslColour{1.0, 200, 0.0, 0.5}.toColour()), QStringLiteral("808080"));
    EXPECT_EQ(YorbiColourSliders::hex(HslColour{1.0, 200, 1.0, 0.5}.toColour()), QStringLiteral("00AAFF"));
    // Alpha 0.5 becomes 128, so the byte is rounded rather than truncated.
    EXPECT_EQ(HslColour({0.5, 0, 0, 0}).toColour().alpha(), 128);
}

TEST(HslColourTest, ReadsColoursBackToTheSameBytes)
{
    // Each colour must survive the trip to HSL and back with identical bytes, with its hue kept in
    // [0, 360).
    for (QRgb rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0x12AB3Fu, 0x808080u, 0x000000u, 0xFFFFFFu, 0xD32F2Fu, 0x3D5AFEu}) {
        const QColor colour = QColor::fromRgb(0xFF000000u | rgb);
        const HslColour hsl = HslColour::fromColour(colour);
        EXPECT_GE(hsl.hue, 0.0);
        EXPECT_LT(hsl.hue, 360.0);
        EXPECT_EQ(hsl.toColour(), colour) << std::hex << rgb;
    }
    const HslColour red = HslColour::fromColour(QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(red.hue, 0.0);
    EXPECT_DOUBLE_EQ(red.saturation, 1.0);
    EXPECT_DOUBLE_EQ(red.lightness, 0.5);
    // Magenta-red: green below blue gives a negative remainder that must wrap to 300 and more.
    EXPECT_NEAR(HslColour::fromColour(QColor(255, 0, 128)).hue, 329.88, 0.01);
    // White carries no hue and must report saturation 0.
    EXPECT_DOUBLE_EQ(HslColour::fromColour(Qt::white).saturation, 0.0);
}

TEST(YorbiColourSlidersTest, CodeFieldMovesTheValueOnlyWhenItReadsAsAColour)
{
    QList<HslColour> changes;
    YorbiColourSliders sliders(HslColour::fromColour(QColor(0xFF, 0, 0)), [&](const HslColour &value) { changes << value; });
    QLineEdit *code = sliders.codeField();
    EXPECT_EQ(code->text(), QStringLiteral("FF0000"));
    code->clear();
    // A partial code leaves the value alone: no change is reported until the text reads as a full
    // colour.
    QTest::keyClicks(code, QStringLiteral("#12"));
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyClicks(code, QStringLiteral("AB3F"));
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(YorbiColourSliders::hex(changes.last().toColour()), QStringLiteral("12AB3F"));
    // Typing past a complete code leaves the text unchanged.
    QTest::keyClicks(code, QStringLiteral("zz"));
    EXPECT_EQ(code->text(), QStringLiteral("#12AB3F"));
}

TEST(YorbiColourSlidersTest, ATypedShortCodeStaysWhileItMeansTheSameColour)
{
    YorbiColourSliders sliders(HslColour::fromColour(QColor(0, 0, 0)), [](const HslColour &) {});
    QLineEdit *code = sliders.codeField();
    code->setText(QStringLiteral("abc"));
    // A short code typed for the colour being set stays as typed. A different colour replaces it
    // with six digits, puts the cursor at the end and moves the hue slider.
    sliders.setValue(HslColour::fromColour(QColor(0xAA, 0xBB, 0xCC)));
    EXPECT_EQ(code->text(), QStringLiteral("abc"));
    sliders.setValue(HslColour::fromColour(QColor(0x11, 0x22, 0x33)));
    EXPECT_EQ(code->text(), QStringLiteral("112233"));
    EXPECT_EQ(code->cursorPosition(), 6);
    EXPECT_NEAR(sliders.hueSlider()->value(), 210.0, 0.01);
}

TEST(YorbiColourSwatchTest, AutomaticShowsTheSparkleOrTheCheck)
{
    const YorbiGlyph sparkle = YorbiGlyph::material(MaterialGlyph::autoAwesome);
    int taps = 0;
    // With no colour and not selected, the centre shows the given icon, and a click runs onTap
    // once.
    YorbiColourSwatch automatic({QStringLiteral("Automatic"), std::nullopt, false, [&] { ++taps; }, sparkle});
    EXPECT_EQ(automatic.centreMark(), QStringLiteral("icon"));
    automatic.click();
    EXPECT_EQ(taps, 1);
    // Once selected, the check replaces the icon.
    YorbiColourSwatch chosen({QStringLiteral("Automatic"), std::nullopt, true, {}, sparkle});
    EXPECT_EQ(chosen.centreMark(), QStringLiteral("check"));
    // A swatch with a colour shows no centre mark, and its width hint is the given size plus 16.
    YorbiColourSwatch red({QStringLiteral("Red"), QColor(Qt::red), false, {}, sparkle, QColor(Qt::darkRed), 36});
    EXPECT_EQ(red.centreMark(), QString());
    EXPECT_EQ(red.sizeHint().width(), 36 + 16);
}

} // namespace
} // namespace yorbi
