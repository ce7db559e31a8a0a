/*
 * Checks the emoji colouring that adds the U+FE0F presentation selector after listed symbols, both
 * as a plain string function and as a text formatter attached to a field. colour() leaves a symbol
 * alone when a selector, a skin tone or a keycap already follows it. It returns the very same
 * string data when nothing is added. The formatter shifts the selection by each selector it
 * inserts, so a typed symbol leaves the cursor after its selector.
 */
#include "yorbi_ui/yorbi_emoji.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

// Builds the QString from raw UTF-16 units so that astral characters such as U+1F3FD keep their
// surrogate pairs.
QString text(std::u16string_view units)
{
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

TEST(YorbiEmojiTest, ColourAddsTheSelectorWhereNeeded)
{
    const struct {
        std::u16string_view in, out;
    } cases[] = {
        {u"\u263A", u"\u263A\uFE0F"},
        {u"\u263A\uFE0E", u"\u263A\uFE0E"},
        {u"\u2764\uFE0F", u"\u2764\uFE0F"},
        {u"Ann \u2764 Bob \u2B50", u"Ann \u2764\uFE0F Bob \u2B50\uFE0F"},
        {u"\u261D\U0001F3FD", u"\u261D\U0001F3FD"},     // skin tone after it
        {u"\u2600\u20E3", u"\u2600\u20E3"},             // keycap after it
        {u"\u231A\u231B", u"\u231A\uFE0F\u231B\uFE0F"}, // two in a row
        {u"\u2934\u3299", u"\u2934\uFE0F\u3299\uFE0F"},
        {u"\u2199", u"\u2199"},                         // not in the set
        {u"\u23E8\u23FB", u"\u23E8\u23FB"},             // just outside a range
        {u"\U0001F600", u"\U0001F600"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(YorbiEmoji::colour(text(c.in)), text(c.out)) << QString(text(c.in)).toStdString();
}

TEST(YorbiEmojiTest, ColourReturnsTheSameStringWhenNothingChanges)
{
    const QString plain = QStringLiteral("Plain name");
    // Compares data pointers rather than contents, so an unchanged input must come back sharing
    // its storage.
    EXPECT_EQ(YorbiEmoji::colour(plain).constData(), plain.constData());
    const QString chosen = text(u"\u2764\uFE0F");
    EXPECT_EQ(YorbiEmoji::colour(chosen).constData(), chosen.constData());
}

TEST(YorbiEmojiTest, FormatterMovesTheSelectionPastTheSelectors)
{
    // Selection 2..4 covers "b" and the second heart. The selector after the first heart moves the
    // start to 3, and both selectors push the end from 4 to 6.
    const TextEditValue edit{text(u"a\u2764b\u2764c"), 2, 4};
    const TextEditValue result = YorbiEmoji::formatter()({}, edit);
    EXPECT_EQ(result.text, text(u"a\u2764\uFE0Fb\u2764\uFE0Fc"));
    EXPECT_EQ(result.selectionStart, 3);
    EXPECT_EQ(result.selectionEnd, 6);
    const TextEditValue plain{QStringLiteral("abc"), 1, 1};
    EXPECT_EQ(YorbiEmoji::formatter()({}, plain), plain);
}

TEST(YorbiEmojiTest, TypingAHeartInAFieldLeavesTheCursorAfterTheSelector)
{
    QLineEdit field;
    attachFormatters(&field, {YorbiEmoji::formatter()});
    QTest::keyClicks(&field, QStringLiteral("Ann "));
    // A key event carrying the symbol, as a keyboard layout or an emoji picker sends it.
    QKeyEvent heart(QEvent::KeyPress, 0, Qt::NoModifier, text(u"\u2764"));
    QApplication::sendEvent(&field, &heart);
    EXPECT_EQ(field.text(), text(u"Ann \u2764\uFE0F"));
    // "Ann " is four units, followed by the heart and its selector, so the cursor sits at 6.
    EXPECT_EQ(field.cursorPosition(), 6);
    // The next typed character must land after the selector, not between it and the heart.
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(field.text(), text(u"Ann \u2764\uFE0Fx"));
}

} // namespace
} // namespace yorbi
