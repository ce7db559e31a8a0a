#pragma once

#include <QList>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace yorbi {

// A field's text with its selection (UTF-16 offsets; start == end for a plain cursor).
struct TextEditValue
{
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    friend bool operator==(const TextEditValue &, const TextEditValue &) = default;
};

// Rewrites an edit as the user types: given the value before and the value the edit made,
// answers the value the field should show.
using TextInputFormatter = std::function<TextEditValue(const TextEditValue &before, const TextEditValue &edit)>;
using TextInputFormatters = QList<TextInputFormatter>;

// Keeps only the characters `keep` accepts (typed or pasted), the cursor staying after them.
TextInputFormatter allowOnly(std::function<bool(QChar)> keep);
// The digits 0 to 9 only.
const TextInputFormatter &digitsOnly();
// At most `limit` user-visible characters; a longer edit is cut at a character boundary.
TextInputFormatter limitUserCharacters(int limit);

TextEditValue applyFormatters(const TextInputFormatters &formatters, const TextEditValue &before,
                              const TextEditValue &edit);

// Runs the formatters on every edit the user makes in the field.
void attachFormatters(QLineEdit *field, TextInputFormatters formatters);
void attachFormatters(QPlainTextEdit *field, TextInputFormatters formatters);

} // namespace yorbi
