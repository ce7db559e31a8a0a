/*
 * Checks the json helpers: typed readers that give a fallback or nothing when a member is missing
 * or of another type, and dump and parse that keep key order and non-ASCII text.
 */
#include "core/json.h"

#include <gtest/gtest.h>

using namespace yorbi;

TEST(Json, ReadersFallBackOnOddValues)
{
    const Json value = Json::parse(R"({"s":"text","n":5,"f":5.0,"t":true,"one":1,"null":null,"neg":-3})");
    EXPECT_EQ(json::stringOr(value, "s"), QStringLiteral("text"));
    // n holds a number, not a string, so the reader returns the given default.
    EXPECT_EQ(json::stringOr(value, "n", QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_FALSE(json::optString(value, "null"));
    EXPECT_TRUE(json::isTrue(value, "t"));
    EXPECT_FALSE(json::isTrue(value, "one")); // only the JSON value true counts
    EXPECT_EQ(json::exactInt(value, "n"), 5);
    EXPECT_EQ(json::exactInt(value, "neg"), -3);
    EXPECT_FALSE(json::exactInt(value, "f")); // 5.0 is not an integer
    EXPECT_FALSE(json::exactInt(value, "missing"));
    EXPECT_EQ(json::member(Json::array(), "s"), nullptr);
}

TEST(Json, KeepsKeyOrderAndNonAsciiText)
{
    Json value = Json::object();
    value["zeta"] = 1;
    value["alpha"] = json::toStd(QStringLiteral("José 😀"));
    // Keys come out in insertion order, zeta before alpha, not sorted.
    EXPECT_EQ(json::dump(value), QByteArray(R"({"zeta":1,"alpha":"José 😀"})"));
    EXPECT_EQ(json::stringOr(*json::parse(json::dump(value)), "alpha"), QStringLiteral("José 😀"));
    EXPECT_FALSE(json::parse("{not json"));
}
