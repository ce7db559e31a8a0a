/*
 * Turns a typed number into "+" and digits. It trims the text, keeps only ASCII digits, strips an
 * international or trunk prefix and decides whether to put the calling code in front.
 * normalizeInto does the work in a 16-unit buffer, the plus sign and at most 15 digits. normalize
 * and normalizeShared wrap its result into strings.
 */
#include "yorbi_device/services/phone_normalizer.h"

#include "yorbi_device/services/plain_text.h"

#include <QVarLengthArray>

#include <algorithm>

namespace yorbi {

namespace {

constexpr qsizetype minimumDigits = 6;
constexpr qsizetype maximumDigits = 15;

// National unless the calling code is already there or adding it would make too many digits.
bool looksNational(QStringView digits)
{
    // With calling code "1", "5551234567" starts with 5 and so is national and gets
    // "+15551234567"; "15551234567" already carries the code.
    const bool hasCallingCode = digits.startsWith(u'1') && digits.size() >= 10;
    return !hasCallingCode && digits.size() < maximumDigits;
}

} // namespace

PhoneNormalizer::PhoneNormalizer(QString callingCode)
    : m_callingCode(std::move(callingCode))
{
}

std::optional<QString> PhoneNormalizer::normalize(QStringView raw) const
{
    char16_t normal[16];
    const qsizetype size = normalizeInto(raw, normal);
    if (size == 0)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar *>(normal), size);
}

std::optional<QString> PhoneNormalizer::normalizeShared(const QString &raw) const
{
    char16_t normal[16];
    const qsizetype size = normalizeInto(raw, normal);
    if (size == 0)
        return std::nullopt;
    const QStringView normalView(normal, size);
    if (QStringView(raw) == normalView)
        return raw;
    return normalView.toString();
}

qsizetype PhoneNormalizer::normalizeInto(QStringView raw, char16_t (&out)[16]) const
{
    const QStringView text = trimmedView(raw);
    if (text.isEmpty())
        return 0;
    const bool international = text.startsWith(u'+');

    QVarLengthArray<char16_t, 32> digits;
    for (const QChar unit : text) {
        if (isAsciiDigit(unit.unicode()))
            digits.append(unit.unicode());
    }
    if (digits.isEmpty())
        return 0;

    QStringView kept(digits.constData(), digits.size());
    bool addCallingCode = false;
    // A leading "00" is an international prefix and is cut. Single zeros are a trunk prefix,
    // dropped before the calling code goes on: with code "1", "0555 1234" becomes "+15551234".
    if (!international) {
        if (kept.startsWith(u"00")) {
            kept = kept.sliced(2);
        } else if (kept.startsWith(u'0')) {
            while (kept.startsWith(u'0'))
                kept = kept.sliced(1);
            addCallingCode = true;
        } else {
            addCallingCode = looksNational(kept);
        }
    }

    const qsizetype count = kept.size() + (addCallingCode ? m_callingCode.size() : 0);
    // Counts leave out the plus sign; the bound of 15 keeps the result within the 16-unit buffer,
    // so this check must come before any write.
    if (count < minimumDigits || count > maximumDigits)
        return 0;
    char16_t *at = out;
    *at++ = u'+';
    if (addCallingCode)
        at = std::copy(m_callingCode.utf16(), m_callingCode.utf16() + m_callingCode.size(), at);
    std::copy(kept.utf16(), kept.utf16() + kept.size(), at);
    // One more for the "+". A result that passes is never 0, since it has at least 7 units, so 0
    // can mean failure.
    return count + 1;
}

QString PhoneNormalizer::digitsOnly(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar unit : text) {
        if (isAsciiDigit(unit.unicode()))
            digits.append(unit);
    }
    digits.squeeze();
    return digits;
}

QString PhoneNormalizer::lastDigits(QStringView text)
{
    const QString digits = digitsOnly(text);
    // "+1 555 123 4567" gives "5551234567".
    return digits.size() > 10 ? digits.right(10) : digits;
}

} // namespace yorbi
