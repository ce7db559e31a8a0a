#pragma once

#include "yorbi_ui/text_input_formatter.h"

#include <QString>

namespace yorbi {

// Public pins as people type them: the letter "Y" (either case), optional blanks, then digits.
class PublicPinText
{
public:
    // The trimmed text; for a pin, "Y" and its digits with blanks dropped ("y 1001" gives "Y1001").
    static QString normalize(const QString &text);
    static bool isPin(const QString &text);
};

// The pin field of the text dialog: the user types only the number.
class PublicPinInput
{
public:
    // "Y" followed by the digits typed, or "" when there are none.
    static QString pin(const QString &typed);
    static const TextInputFormatters &formatters();
};

} // namespace yorbi
