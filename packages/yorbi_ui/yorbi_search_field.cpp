/*
 * A rounded search line edit with a leading search icon and a trailing clear action that is
 * visible only while there is text. Escape works in two steps through onEscape.
 */
#include "yorbi_ui/yorbi_search_field.h"

#include "yorbi_ui/yorbi_escape.h"
#include "yorbi_ui/yorbi_glyph.h"

#include <QAction>

namespace yorbi {

YorbiSearchField::YorbiSearchField(const QString &hint, QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(hint);
    setFixedHeight(42);
    setTextMargins(4, 0, 4, 0);
    const QColor ink = palette().color(QPalette::WindowText);
    addAction(YorbiGlyph::material(MaterialGlyph::search).icon(24, palette().color(QPalette::Highlight)),
              QLineEdit::LeadingPosition);
    m_clear = addAction(YorbiGlyph::material(MaterialGlyph::close).icon(20, ink), QLineEdit::TrailingPosition);
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setText(QStringLiteral("Clear"));
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, &QLineEdit::clear);
    // Clearing, whether by the action or by Escape, also emits textChanged and so hides the clear
    // action again.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
    // A 21-pixel radius is half of the fixed 42-pixel height, which makes the field a full pill.
    setStyleSheet(QStringLiteral("QLineEdit { border-radius: 21px; padding: 0 8px; }"));
    new YorbiEscape(this, [this] { onEscape(); });
}

// A first Escape empties the text; a second Escape, with the field now empty, drops the focus.
void YorbiSearchField::onEscape()
{
    if (!text().isEmpty())
        clear();
    else
        clearFocus();
}

} // namespace yorbi
