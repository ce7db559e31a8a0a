#pragma once

#include <QObject>

class QAction;
class QLineEdit;

namespace yorbi {

// The show-or-hide button at the end of a password field. The text starts hidden: a password is
// typed where others may look on.
class PasswordEye : public QObject
{
    Q_OBJECT
public:
    explicit PasswordEye(QLineEdit *field);

    bool isObscured() const { return m_obscured; }
    QAction *eye() const { return m_eye; }
    void toggle();

private:
    void apply();

    QLineEdit *m_field;
    QAction *m_eye;
    bool m_obscured = true;
};

} // namespace yorbi
