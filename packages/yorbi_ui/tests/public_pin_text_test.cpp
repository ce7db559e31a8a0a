/*
 * Checks how public pins are normalized, recognised and built from typed input. normalize is
 * checked against a table of cases, and isPin and PublicPinInput::pin with single checks.
 */
#include "yorbi_ui/public_pin_text.h"

#include <gtest/gtest.h>

namespace yorbi {
namespace {

TEST(PublicPinTextTest, NormalizeWritesPinsOneWay)
{
    // Spaces between the letter and the digits are dropped and the letter is upper-cased. A text
    // that is not one letter followed by digits is only trimmed, so " Y 10a " keeps its inner
    // space. A lone number, a doubled letter and the empty string pass unchanged.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"y 1001", "Y1001"}, {"Y1001", "Y1001"}, {"  y1001  ", "Y1001"}, {"y  42", "Y42"},
        {" Y 10a ", "Y 10a"}, {"1001", "1001"}, {"YY1001", "YY1001"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicPinText::normalize(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(PublicPinTextTest, IsPinNeedsTheLetterAndDigits)
{
    EXPECT_TRUE(PublicPinText::isPin(QStringLiteral("y  42")));
    EXPECT_TRUE(PublicPinText::isPin(QStringLiteral(" Y1001 ")));
    // A lone letter, a second letter, a dash, a space inside the digits, a missing letter and a
    // different letter all fail.
    for (const char *text : {"Y", "YY1001", "Y-1001", "1001", "Y10 01", "X1001"})
        EXPECT_FALSE(PublicPinText::isPin(QString::fromUtf8(text))) << text;
}

TEST(PublicPinInputTest, PinKeepsOnlyTheDigits)
{
    EXPECT_EQ(PublicPinInput::pin(QStringLiteral("Y1001")), QStringLiteral("Y1001"));
    // The dash is dropped and the letter is put in front. A text with no digits gives an empty
    // string.
    EXPECT_EQ(PublicPinInput::pin(QStringLiteral("10-01")), QStringLiteral("Y1001"));
    EXPECT_EQ(PublicPinInput::pin(QStringLiteral("Y")), QString());
    EXPECT_EQ(PublicPinInput::pin(QString()), QString());
}

} // namespace
} // namespace yorbi
