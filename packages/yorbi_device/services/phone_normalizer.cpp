#include "yorbi_device/services/phone_normalizer.h"

#include "yorbi_device/services/plain_text.h"

#include <QVarLengthArray>

namespace yorbi {

namespace {

constexpr qsizetype minimumDigits = 6;
constexpr qsizetype maximumDigits = 15;

// National unless the calling code is already there or adding it would make too many digits.
bool looksNational(QStringView digits)
{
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
    const QStringView text = trimmedView(raw);
    if (text.isEmpty())
        return std::nullopt;
    const bool international = text.startsWith(u'+');

    QVarLengthArray<char16_t, 32> digits;
    for (const QChar unit : text) {
        if (isAsciiDigit(unit.unicode()))
            digits.append(unit.unicode());
    }
    if (digits.isEmpty())
        return std::nullopt;

    QStringView kept(digits.constData(), digits.size());
    bool addCallingCode = false;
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
    if (count < minimumDigits || count > maximumDigits)
        return std::nullopt;
    QString result;
    result.reserve(count + 1);
    result.append(u'+');
    if (addCallingCode)
        result.append(m_callingCode);
    result.append(kept);
    return result;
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
    return digits.size() > 10 ? digits.right(10) : digits;
}

} // namespace yorbi
