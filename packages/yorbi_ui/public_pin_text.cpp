/*
 * Recognises and normalises public pins typed as Y or y, optional whitespace and digits, and
 * builds a pin from a field where only digits are typed.
 */
#include "yorbi_ui/public_pin_text.h"

#include <QRegularExpression>

namespace yorbi {

namespace {

const QRegularExpression &pinPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[Yy]\\s*([0-9]+)$"));
    return pattern;
}

} // namespace

QString PublicPinText::normalize(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = pinPattern().match(trimmed);
    // Example: "  y 1001 " gives "Y1001"; "Y12a" does not match and comes back trimmed but
    // otherwise as typed.
    return match.hasMatch() ? u'Y' + match.captured(1) : trimmed;
}

bool PublicPinText::isPin(const QString &text)
{
    return pinPattern().match(text.trimmed()).hasMatch();
}

QString PublicPinInput::pin(const QString &typed)
{
    QString digits;
    // Only ASCII digits are kept: "12-34" gives "Y1234", and "abc" gives an empty string.
    for (QChar c : typed) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits.isEmpty() ? QString() : u'Y' + digits;
}

const TextInputFormatters &PublicPinInput::formatters()
{
    static const TextInputFormatters shared{digitsOnly()};
    return shared;
}

} // namespace yorbi
