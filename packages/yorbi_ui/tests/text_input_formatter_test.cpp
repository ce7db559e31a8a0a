/*
 * Tests counting and cutting text by the characters a user sees, and formatters that rewrite a
 * text edit value. A formatter is called with the old value and the new value and returns the
 * value to keep. attachFormatters hooks a list of formatters onto a QLineEdit, so both typing and
 * inserted text pass through them.
 */
#include "yorbi_ui/text_input_formatter.h"
#include "yorbi_ui/user_characters.h"

#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

// Builds a QString from UTF-16 units, so emoji made of surrogate pairs and joiners enter
// unchanged.
QString text(std::u16string_view units)
{
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

TEST(UserCharactersTest, CountsAndCutsWhatTheUserSees)
{
    const QString family = text(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one joined emoji
    const QString flag = text(u"\U0001F1E9\U0001F1EA");
    const QString accented = text(u"e\u0301");
    const QString all = QStringLiteral("ab") + family + flag + accented;
    // Two letters, a joined family, a two-part flag and an e with a combining accent count as five
    // characters. Cutting never stops inside one of them.
    EXPECT_EQ(userCharacterCount(all), 5);
    EXPECT_EQ(leftUserCharacters(all, 3), QStringLiteral("ab") + family);
    EXPECT_EQ(leftUserCharacters(all, 4), QStringLiteral("ab") + family + flag);
    EXPECT_EQ(leftUserCharacters(all, 9), all);
    EXPECT_EQ(leftUserCharacters(all, 0), QString());
    EXPECT_EQ(userCharacterCount(QString()), 0);
}

TEST(TextInputFormatterTest, LimitNeverSplitsAJoinedEmojiOrASurrogatePair)
{
    const QString face = text(u"\U0001F600");
    const QString family = text(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const TextInputFormatter limit = limitUserCharacters(3);
    // The text has 2 letter units, 8 family units and 2 face units, 12 in all, with the cursor at
    // 11 inside the face. Cutting to 3 characters drops the whole face and moves the selection end
    // to the new end of the text.
    const TextEditValue edit{QStringLiteral("ab") + family + face, 11, 11};
    const TextEditValue cut = limit({}, edit);
    EXPECT_EQ(cut.text, QStringLiteral("ab") + family);
    EXPECT_EQ(cut.selectionEnd, int(cut.text.size()));
    const TextEditValue fits{QStringLiteral("a") + face, 1, 1};
    // A value already within the limit comes back equal, selection included.
    EXPECT_EQ(limit({}, fits), fits);
}

TEST(TextInputFormatterTest, DigitsOnlyDropsOtherCharactersAndKeepsTheCursor)
{
    // Each selection bound moves to the number of kept digits before it. In "1a-2b3", two digits
    // come before index 4 and three before index 6, so the selection becomes 2 to 3.
    const TextEditValue result = digitsOnly()({}, TextEditValue{QStringLiteral("1a-2b3"), 4, 6});
    EXPECT_EQ(result.text, QStringLiteral("123"));
    EXPECT_EQ(result.selectionStart, 2);
    EXPECT_EQ(result.selectionEnd, 3);
}

TEST(TextInputFormatterTest, AttachedFormattersRunOnTypingAndPasting)
{
    QLineEdit field;
    attachFormatters(&field, {digitsOnly(), limitUserCharacters(4)});
    QTest::keyClicks(&field, QStringLiteral("1x2"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
    // Inserting "3-4-5" keeps 3, 4 and 5, giving "12345". The four-character limit then cuts the 5
    // and leaves the cursor at the end.
    field.insert(QStringLiteral("3-4-5")); // what a paste does
    EXPECT_EQ(field.text(), QStringLiteral("1234"));
    EXPECT_EQ(field.cursorPosition(), 4);
    // Once the limit is reached, a further digit is refused.
    QTest::keyClicks(&field, QStringLiteral("6"));
    EXPECT_EQ(field.text(), QStringLiteral("1234"));
}

} // namespace
} // namespace yorbi
