/*
 * Shows a number by its digit count and prefix, rebuilding only eleven-digit North American
 * numbers from their digits.
 */
#include "yorbi_device/services/phone_display.h"

#include "yorbi_device/services/phone_normalizer.h"
#include "yorbi_device/services/plain_text.h"

namespace yorbi {

QString displayPhone(const QString &number)
{
    const QString text = trimmed(number);
    const QString digits = PhoneNormalizer::digitsOnly(text);
    const bool planNumber = digits.size() == 11
        && (text.startsWith(QLatin1String("+1")) || (!text.startsWith(u'+') && digits.startsWith(u'1')));
    if (!planNumber)
        return text;
    // The leading 1 is dropped, and the ten digits left split 3, 3, 4.
    const QStringView rest = QStringView(digits).sliced(1);
    return QStringLiteral("+1 (%1) %2-%3").arg(rest.sliced(0, 3), rest.sliced(3, 3), rest.sliced(6));
}

} // namespace yorbi
