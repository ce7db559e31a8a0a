/*
 * Text helpers built on the contact texts' own tests for white space and digits rather than Qt's
 * classification: trimming, strict integer parsing and repair of broken UTF-16.
 */
#include "yorbi_device/services/plain_text.h"

#include <limits>

namespace yorbi {

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimmed(const QString &text)
{
    const QStringView kept = trimmedView(text);
    return kept.size() == text.size() ? text : kept.toString();
}

std::optional<qint64> parseInteger(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype at = 0;
    const bool negative = text[0] == u'-';
    if (text[0] == u'-' || text[0] == u'+')
        ++at;
    // A bare sign is not a number.
    if (at == text.size())
        return std::nullopt;
    // Gathered as a negative number so that the smallest 64-bit value fits too.
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        if (!isAsciiDigit(unit))
            return std::nullopt;
        const int digit = unit - u'0';
        // value * 10 - digit must stay at or above the minimum, so value must be at least (min +
        // digit) / 10. Truncating division of that negative number rounds up, which gives the
        // exact integer bound.
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // Only "9223372036854775808" without a minus reaches the minimum here. It is one past the
        // maximum, and negating it would overflow.
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

QString wellFormed(const QString &text)
{
    QString result;
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const QChar unit = text[at];
        bool paired = false;
        if (unit.isHighSurrogate())
            paired = at + 1 < size && text[at + 1].isLowSurrogate();
        else if (unit.isLowSurrogate())
            paired = at > 0 && text[at - 1].isHighSurrogate();
        else
            continue;
        if (paired)
            continue;
        // The text is copied only at the first lone surrogate; text without one comes back as is.
        if (result.isNull())
            result = text;
        result[at] = QChar::ReplacementCharacter;
    }
    return result.isNull() ? text : result;
}

} // namespace yorbi
