/*
 * Rewrites text edits through a chain of formatters, each a function from the value before an edit
 * and the edited value to the value the field should show. applyFormatters runs the chain in list
 * order, feeding each formatter the previous one's output. attachFormatters gives each QLineEdit
 * or QPlainTextEdit a shared FieldFormatting captured by its signal handlers, so the prior value
 * and a re-entrancy flag survive between signals. When the chain changes an edit, the handler
 * writes the text and selection back into the field with the flag set, so the signals that write
 * causes do not run the chain again.
 */
#include "yorbi_ui/text_input_formatter.h"

#include "yorbi_ui/user_characters.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <memory>

namespace yorbi {

namespace {

// What a formatted field remembers between edits.
struct FieldFormatting
{
    // Applied in this order on each edit.
    TextInputFormatters formatters;
    // The field's value as it stood before the edit now being handled.
    TextEditValue before;
    // True only while a handler is writing the formatted value into the field.
    bool formatting = false;
};

TextEditValue lineValue(const QLineEdit *field)
{
    if (field->hasSelectedText()) {
        const int start = field->selectionStart();
        // The end is taken as start plus the selected length because cursorPosition may sit at
        // either end of a selection.
        return TextEditValue{field->text(), start, start + int(field->selectedText().size())};
    }
    return TextEditValue{field->text(), field->cursorPosition(), field->cursorPosition()};
}

TextEditValue plainValue(const QPlainTextEdit *field)
{
    const QTextCursor cursor = field->textCursor();
    // QTextCursor's selectionStart and selectionEnd are ordered whichever way the selection was
    // made.
    return TextEditValue{field->toPlainText(), cursor.selectionStart(), cursor.selectionEnd()};
}

} // namespace

TextInputFormatter allowOnly(std::function<bool(QChar)> keep)
{
    // The loop runs one past the last character so a selection offset at the text's end is still
    // mapped. Each offset becomes the count of kept characters before it. For example, "1a2" with
    // the cursor at 3 and a digits-only filter keeps "1" and "2", dropping "a", and the cursor
    // maps to 2.
    return [keep = std::move(keep)](const TextEditValue &, const TextEditValue &edit) {
        TextEditValue kept;
        kept.selectionStart = kept.selectionEnd = -1;
        for (qsizetype i = 0; i <= edit.text.size(); ++i) {
            if (i == edit.selectionStart)
                kept.selectionStart = int(kept.text.size());
            if (i == edit.selectionEnd)
                kept.selectionEnd = int(kept.text.size());
            if (i < edit.text.size() && keep(edit.text.at(i)))
                kept.text.append(edit.text.at(i));
        }
        // An offset the loop never met, such as one beyond the text, falls back to the end of the
        // kept text.
        if (kept.selectionStart < 0)
            kept.selectionStart = int(kept.text.size());
        if (kept.selectionEnd < 0)
            kept.selectionEnd = int(kept.text.size());
        // When nothing was dropped, the edit itself is returned so its selection is unchanged and
        // the caller sees no rewrite.
        return kept.text == edit.text ? edit : kept;
    };
}

const TextInputFormatter &digitsOnly()
{
    // Built once and handed out by reference to every caller.
    static const TextInputFormatter shared = allowOnly([](QChar c) { return c >= u'0' && c <= u'9'; });
    return shared;
}

TextInputFormatter limitUserCharacters(int limit)
{
    return [limit](const TextEditValue &, const TextEditValue &edit) {
        // Edits within the limit pass through untouched.
        if (userCharacterCount(edit.text) <= limit)
            return edit;
        // The selection offsets are kept but clamped to the shortened text's UTF-16 length, so a
        // cursor at 4 in text cut to 3 units ends at 3.
        TextEditValue cut{leftUserCharacters(edit.text, limit), edit.selectionStart, edit.selectionEnd};
        cut.selectionStart = qMin(cut.selectionStart, int(cut.text.size()));
        cut.selectionEnd = qMin(cut.selectionEnd, int(cut.text.size()));
        return cut;
    };
}

TextEditValue applyFormatters(const TextInputFormatters &formatters, const TextEditValue &before,
                              const TextEditValue &edit)
{
    // Order matters: with digitsOnly before a length limit, only the digits that remain are
    // counted.
    TextEditValue value = edit;
    for (const TextInputFormatter &formatter : formatters)
        value = formatter(before, value);
    return value;
}

void attachFormatters(QLineEdit *field, TextInputFormatters formatters)
{
    auto state = std::make_shared<FieldFormatting>();
    state->formatters = std::move(formatters);
    // Seeded so the first edit already has a prior value.
    state->before = lineValue(field);
    // textEdited comes before textChanged, so `before` still holds the value prior to the edit.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, state] {
        if (state->formatting)
            return;
        const TextEditValue edit = lineValue(field);
        const TextEditValue result = applyFormatters(state->formatters, state->before, edit);
        // Equal values mean the edit stands as typed, with the field left alone.
        if (result == edit)
            return;
        state->formatting = true;
        field->setText(result.text);
        // setSelection takes a start and a length, hence the subtraction. A plain cursor uses
        // setCursorPosition.
        if (result.selectionStart == result.selectionEnd)
            field->setCursorPosition(result.selectionEnd);
        else
            field->setSelection(result.selectionStart, result.selectionEnd - result.selectionStart);
        state->formatting = false;
    });
    // textChanged also fires for programmatic text and for the rewrite above, so `before` always
    // ends up as the text actually shown.
    QObject::connect(field, &QLineEdit::textChanged, field, [field, state] { state->before = lineValue(field); });
}

void attachFormatters(QPlainTextEdit *field, TextInputFormatters formatters)
{
    auto state = std::make_shared<FieldFormatting>();
    state->formatters = std::move(formatters);
    state->before = plainValue(field);
    // QPlainTextEdit has only textChanged, which setPlainText below emits again. The formatting
    // flag makes that nested call return at once.
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, state] {
        if (state->formatting)
            return;
        const TextEditValue edit = plainValue(field);
        const TextEditValue result = applyFormatters(state->formatters, state->before, edit);
        if (result != edit) {
            state->formatting = true;
            field->setPlainText(result.text);
            QTextCursor cursor = field->textCursor();
            // Placing the anchor at the start and moving with KeepAnchor to the end restores a
            // selection rather than a bare cursor.
            cursor.setPosition(result.selectionStart);
            cursor.setPosition(result.selectionEnd, QTextCursor::KeepAnchor);
            field->setTextCursor(cursor);
            state->formatting = false;
        }
        // Recorded after every handled edit, changed or not, as the prior value for the next one.
        state->before = result;
    });
}

} // namespace yorbi
