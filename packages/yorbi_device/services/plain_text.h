#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace yorbi {

// White space as the contact texts count it: ASCII blanks and controls, the line terminators,
// the no-break space, the other Unicode space separators and U+FEFF.
inline bool isWhiteSpace(char16_t unit)
{
    if (unit <= 0x20)
        return unit == 0x20 || (unit >= 0x09 && unit <= 0x0D);
    if (unit < 0xA0)
        return false;
    return unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028
        || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000 || unit == 0xFEFF;
}

inline bool isAsciiDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// The text without surrounding white space.
QStringView trimmedView(QStringView text);
// The same as a string; shares `text` when nothing is cut.
QString trimmed(const QString &text);

// A decimal integer with an optional sign, nothing else; nothing when it does not fit 64 bits.
std::optional<qint64> parseInteger(QStringView text);

// The text with every unpaired UTF-16 surrogate replaced by U+FFFD.
QString wellFormed(const QString &text);

} // namespace yorbi
