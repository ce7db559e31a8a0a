/*
 * Checks by table that PhoneNormalizer brings each typed form of a number to one "+"-prefixed form
 * or rejects it, that its digit helpers drop the country part or every non-digit, and that
 * displayPhone writes out eleven-digit numbers starting with 1 and returns others trimmed. Each
 * failing row prints its raw text, so the broken case is named.
 */
#include "yorbi_device/services/phone_display.h"
#include "yorbi_device/services/phone_normalizer.h"

#include <gtest/gtest.h>

using namespace yorbi;

TEST(PhoneNormalizer, BringsEveryFormToOneInternationalNumber)
{
    // The calling code "1" goes in front of a number with neither "+" nor "00", so "555.123.4567"
    // becomes "+15551234567".
    const PhoneNormalizer normalizer(QStringLiteral("1"));
    const struct
    {
        const char16_t *raw;
        // nullopt marks a rejected input. The rows keep results of six to fifteen digits after the
        // "+": "1234" would give five digits and fails, while "12345" gives "+112345" and passes.
        std::optional<QString> expected;
    } cases[] = {
        {u"(555) 123-4567", QStringLiteral("+15551234567")},
        {u"555.123.4567", QStringLiteral("+15551234567")},
        {u"1 555 123 4567", QStringLiteral("+15551234567")},
        {u"+1 (555) 123-4567", QStringLiteral("+15551234567")},
        {u"+44 20 7946 0958", QStringLiteral("+442079460958")},
        {u"0044 20 7946 0958", QStringLiteral("+442079460958")},
        {u"020 7946 0958", QStringLiteral("+12079460958")},     // leading zero: calling code in its place
        {u"0 555 1234", QStringLiteral("+15551234")},
        {u"0005551234", QStringLiteral("+05551234")},           // "00" is the international prefix
        {u"44 20 7946 0958", QStringLiteral("+1442079460958")}, // no "+": calling code added
        {u"12345", QStringLiteral("+112345")},
        {u"1234", std::nullopt},
        {u"+12345", std::nullopt},
        {u"+1234567890123456", std::nullopt},                   // 16 digits
        {u"234567890123456", QStringLiteral("+234567890123456")}, // 15 digits stay 15
        {u"12345678901234", QStringLiteral("+12345678901234")}, // begins with 1, 10 or more digits
        {u"555+1234567", QStringLiteral("+15551234567")},       // a "+" inside is ignored
        {u"\u00a0 555-123-4567\u2003", QStringLiteral("+15551234567")},
        {u"   ", std::nullopt},
        {u"n/a", std::nullopt},
        {u"", std::nullopt},
    };
    // Every row uses the same normalizer, so its calling code is "1" throughout.
    for (const auto &test : cases)
        EXPECT_EQ(normalizer.normalize(QStringView(test.raw)), test.expected) << QString::fromUtf16(test.raw).toStdString();
}

TEST(PhoneNormalizer, LastDigitsIgnoreTheCountryPart)
{
    // The country "1" goes from an eleven-digit number, while a five-digit one comes back whole.
    EXPECT_EQ(PhoneNormalizer::lastDigits(u"+1 (555) 123-4567"), QStringLiteral("5551234567"));
    EXPECT_EQ(PhoneNormalizer::lastDigits(u"12345"), QStringLiteral("12345"));
    // Every non-digit is dropped, the "+" included, and no calling code is added.
    EXPECT_EQ(PhoneNormalizer::digitsOnly(u"+44 (20) x"), QStringLiteral("4420"));
}

TEST(DisplayPhone, WritesPlanNumbersOutAndLeavesOthersAsTyped)
{
    const struct
    {
        const char16_t *number;
        const char16_t *shown;
    } cases[] = {
        {u"+15551234567", u"+1 (555) 123-4567"},
        {u"+1 555 123 4567", u"+1 (555) 123-4567"},
        {u"15551234567", u"+1 (555) 123-4567"},
        {u"5551234567", u"5551234567"},
        {u" +442079460958 ", u"+442079460958"},
        {u"+25551234567", u"+25551234567"}, // 11 digits but not "+1"
    };
    // fromUtf16 keeps the blanks around "+442079460958", so displayPhone must trim them itself.
    for (const auto &test : cases)
        EXPECT_EQ(displayPhone(QString::fromUtf16(test.number)), QString::fromUtf16(test.shown));
}
