#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace yorbi {

// The page shown while nobody is signed in: the application's icon, name and blurb, the reason
// the account's owner logged this device out when that happened, "Sign up" and "Log in".
class WelcomeScreen : public QWidget
{
    Q_OBJECT
public:
    WelcomeScreen(const QString &appName, const YorbiGlyph &icon, const QString &description, QWidget *parent = nullptr);

    // Takes the owner's refusal and the sign-up lock from the account again.
    void refresh();

    QPushButton *signUpButton() const { return m_signUp; }
    QPushButton *logInButton() const { return m_logIn; }
    // The owner's refusal line; hidden when there is none.
    QLabel *refusalLine() const { return m_refusal; }

private:
    void openSignUp();
    void openLogIn();

    QLabel *m_refusal;
    QPushButton *m_signUp;
    QPushButton *m_logIn;
};

} // namespace yorbi
