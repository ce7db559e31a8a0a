/*
 * Adds the emoji presentation selector after symbols of a fixed set that lack one, both as a
 * string transform and as an input formatter. colour finds the first symbol that needs a selector
 * and returns the input untouched when there is none. Otherwise it copies the text and inserts
 * selectors as it goes. colourEdit wraps colour and remaps the cursor and selection offsets.
 */
#include "yorbi_ui/yorbi_emoji.h"

#include <QStringView>

namespace yorbi {

namespace {

constexpr char32_t presentationSelector = 0xFE0F;

bool wantsPresentation(char32_t code)
{
    return (code >= 0x231A && code <= 0x231B) || code == 0x2328 || code == 0x23CF
           || (code >= 0x23E9 && code <= 0x23FA) || code == 0x25B6 || code == 0x25C0
           || (code >= 0x2600 && code <= 0x27BF) || code == 0x2934 || code == 0x2935
           || (code >= 0x2B05 && code <= 0x2B07) || code == 0x2B1B || code == 0x2B1C || code == 0x2B50
           || code == 0x2B55 || code == 0x3030 || code == 0x303D || code == 0x3297 || code == 0x3299;
}

// Code points after which the symbol keeps its presentation: a selector, a skin tone, a keycap.
bool keepsPresentation(char32_t next)
{
    return next == 0xFE0F || next == 0xFE0E || (next >= 0x1F3FB && next <= 0x1F3FF) || next == 0x20E3;
}

// Every symbol of the set is in the Basic Multilingual Plane, so it is one UTF-16 unit.
bool needsSelectorAt(const QString &text, qsizetype index)
{
    if (!wantsPresentation(text.at(index).unicode()))
        return false;
    const qsizetype next = index + 1;
    // A symbol at the very end of the text gets a selector.
    if (next >= text.size())
        return true;
    char32_t following = text.at(next).unicode();
    // A following surrogate pair is joined first, so that skin tones outside the BMP are
    // recognised.
    if (QChar::isHighSurrogate(following) && next + 1 < text.size() && text.at(next + 1).isLowSurrogate())
        following = QChar::surrogateToUcs4(text.at(next), text.at(next + 1));
    return !keepsPresentation(following);
}

TextEditValue colourEdit(const TextEditValue &, const TextEditValue &edit)
{
    const QString coloured = YorbiEmoji::colour(edit.text);
    if (coloured == edit.text)
        return edit;
    const auto moved = [&edit](int offset) {
        if (offset < 0)
            return offset;
        // An offset maps to the length of the coloured prefix before it: with a symbol S of the
        // set at 0 followed by 'a', offset 1 becomes 2. Negative offsets are kept as they are.
        return int(YorbiEmoji::colour(edit.text.left(qMin<qsizetype>(offset, edit.text.size()))).size());
    };
    return TextEditValue{coloured, moved(edit.selectionStart), moved(edit.selectionEnd)};
}

} // namespace

QString YorbiEmoji::colour(const QString &text)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (needsSelectorAt(text, i)) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return text;

    QString result;
    result.reserve(text.size() + 4);
    result.append(QStringView(text).left(first));
    // needsSelectorAt is asked about the original text, so the inserted selectors never shift the
    // indices it checks.
    for (qsizetype i = first; i < text.size(); ++i) {
        result.append(text.at(i));
        if (needsSelectorAt(text, i))
            result.append(QChar(char16_t(presentationSelector)));
    }
    return result;
}

const TextInputFormatter &YorbiEmoji::formatter()
{
    static const TextInputFormatter shared = colourEdit;
    return shared;
}

} // namespace yorbi
