/*
 * Adds a trailing action to a password field that switches between hidden and plain echo. The
 * constructor parents this object to the field and applies the hidden state; toggle flips the flag
 * and reapplies it. apply keeps the echo mode, tooltip, action text and icon in step.
 */
#include "yorbi_ui/password_eye.h"

#include "yorbi_ui/yorbi_glyph.h"

#include <QAction>
#include <QLineEdit>

namespace yorbi {

PasswordEye::PasswordEye(QLineEdit *field)
    : QObject(field)
    , m_field(field)
    , m_eye(field->addAction(QIcon(), QLineEdit::TrailingPosition))
{
    connect(m_eye, &QAction::triggered, this, &PasswordEye::toggle);
    apply();
}

void PasswordEye::toggle()
{
    m_obscured = !m_obscured;
    apply();
}

void PasswordEye::apply()
{
    m_field->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
    const QString tip = m_obscured ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    m_eye->setToolTip(tip);
    m_eye->setText(tip);
    // The icon shows what a press gives: the visibility glyph while the text is hidden, the off
    // glyph while it is shown.
    const YorbiGlyph glyph = YorbiGlyph::material(m_obscured ? MaterialGlyph::visibility : MaterialGlyph::visibilityOff);
    m_eye->setIcon(glyph.icon(20, m_field->palette().color(QPalette::WindowText)));
}

} // namespace yorbi
