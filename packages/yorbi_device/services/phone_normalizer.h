#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace yorbi {

// Brings a number as typed to its one international form, "+" and 6 to 15 digits.
class PhoneNormalizer
{
public:
    // `callingCode`: the digits put in front of national numbers ("1" throughout this system).
    explicit PhoneNormalizer(QString callingCode);

    const QString &callingCode() const { return m_callingCode; }

    std::optional<QString> normalize(QStringView raw) const;
    // The same, sharing `raw` when it already is in normal form: no new string for it.
    std::optional<QString> normalizeShared(const QString &raw) const;
    // The same without a string: the normal form written into `out`; its length, or 0 when the
    // number does not normalise.
    qsizetype normalizeInto(QStringView raw, char16_t (&out)[16]) const;

    static QString digitsOnly(QStringView text);
    // The digits, cut to the last ten: a key that ignores the country part.
    static QString lastDigits(QStringView text);

private:
    QString m_callingCode;
};

} // namespace yorbi
