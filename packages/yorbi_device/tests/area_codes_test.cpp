/*
 * Tests AreaCodeGeography lookups against numbers with their expected places, pins the sizes of
 * its two tables, and checks how GeoPlace joins its fields into text and how it hashes.
 */
#include "yorbi_device/services/area_codes.h"

#include <gtest/gtest.h>

using namespace yorbi;

TEST(AreaCodeGeography, PlacesNumbersByCallingAndAreaCode)
{
    // `none` fills the region and city a place lacks; a GeoPlace is given as country, region,
    // city.
    const std::optional<QString> none;
    // Cases cover empty and non-numeric input, bare or unassigned +1 codes falling back to the
    // country, codes +1 shares with other countries, spaces and brackets in a number, +7 placed in
    // Kazakhstan or Russia by the next digit, unknown codes, and a number without "+" read as
    // international.
    const struct
    {
        const char16_t *number;
        GeoPlace place;
    } cases[] = {
        {u"", GeoPlace::unknown()},
        {u"n/a", GeoPlace::unknown()},
        {u"+1", GeoPlace::unitedStates()},
        {u"+12", GeoPlace::unitedStates()},
        {u"+199", GeoPlace::unitedStates()},
        {u"+19995551234", GeoPlace::unitedStates()},
        {u"+18005551234", {QStringLiteral("United States"), QStringLiteral("Toll-free/Non-geographic"), none}},
        {u"+17875551234", {QStringLiteral("Puerto Rico"), none, none}},
        {u"+18765551234", {QStringLiteral("Jamaica"), none, none}},
        {u"+12025551234", {QStringLiteral("United States"), QStringLiteral("District of Columbia"), QStringLiteral("Washington")}},
        {u"+1 (206) 555-1234", {QStringLiteral("United States"), QStringLiteral("Washington"), QStringLiteral("Seattle")}},
        {u"+19075551234", {QStringLiteral("United States"), QStringLiteral("Alaska"), none}},
        {u"+14165551234", {QStringLiteral("Canada"), QStringLiteral("Ontario"), QStringLiteral("Toronto")}},
        {u"+18675551234", {QStringLiteral("Canada"), QStringLiteral("Northern Canada"), none}},
        {u"+442079460958", {QStringLiteral("United Kingdom"), none, none}},
        {u"+77011234567", {QStringLiteral("Kazakhstan"), none, none}},
        {u"+76011234567", {QStringLiteral("Kazakhstan"), none, none}},
        {u"+79011234567", {QStringLiteral("Russia"), none, none}},
        {u"+3725551234", {QStringLiteral("Estonia"), none, none}},
        {u"+999123", GeoPlace::unknown()},
        {u"+37", GeoPlace::unknown()},
        {u"2125550100", {QStringLiteral("Morocco"), none, none}}, // read as if international
    };
    // The number is streamed after a failed expectation so the failing case shows in the output.
    for (const auto &test : cases)
        EXPECT_EQ(AreaCodeGeography::shared().lookup(QStringView(test.number)), test.place) << QString::fromUtf16(test.number).toStdString();
}

TEST(AreaCodeGeography, TablesAreComplete)
{
    // These counts pin both table sizes, so adding or dropping an entry fails here.
    EXPECT_EQ(AreaCodeGeography::areaCodeCount(), 410);
    EXPECT_EQ(AreaCodeGeography::callingCodeCount(), 119);
}

TEST(GeoPlace, TextJoinsTheFilledFields)
{
    EXPECT_EQ(AreaCodeGeography::shared().lookup(u"+12055550100").toString(), QStringLiteral("United States / Alabama / Birmingham"));
    // An empty region or city string is left out of the text, with no trailing separator.
    EXPECT_EQ(GeoPlace({QStringLiteral("Canada"), QStringLiteral("Manitoba"), QString()}).toString(), QStringLiteral("Canada / Manitoba"));
    EXPECT_EQ(GeoPlace({QStringLiteral("Jamaica"), std::nullopt, std::nullopt}).toString(), QStringLiteral("Jamaica"));
    // unknown() hashes the same as a place whose country is "Unknown" with no region or city.
    EXPECT_EQ(qHash(GeoPlace::unknown()), qHash(GeoPlace({QStringLiteral("Unknown"), std::nullopt, std::nullopt})));
}
