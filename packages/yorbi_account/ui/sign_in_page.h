#pragma once

#include "yorbi_account/services/social_providers.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace yorbi {

class ApiException;
class LockoutCountdown;
class PasswordEye;
class YorbiAccount;
class YorbiBusyDot;

namespace platform {
class Timer;
}

// The log-in page: login number, login handle and as many of the account's passwords as the
// service asks of this device, one after the other. In practice mode it checks the three against
// the signed-in account without logging anything in or out, and closes itself 10 s after a
// right check. Its route's result is true once this device is logged in.
class SignInPage : public QWidget
{
    Q_OBJECT
public:
    enum class Practised { works, wrongPassword, otherAccount };

    explicit SignInPage(bool practice = false, YorbiAccount *account = nullptr, QWidget *parent = nullptr);
    ~SignInPage() override;

    // The address of the service's web log-in page that the practice card names.
    static QString webLogInAddress();

    bool isPractice() const { return m_practice; }
    bool isWorking() const { return m_working; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QDateTime> &lockedUntil() const { return m_lockedUntil; }
    const QStringList &typed() const { return m_typed; }
    int needed() const { return m_needed; }
    const std::optional<Practised> &practised() const { return m_practised; }
    int secondsLeft() const { return m_secondsLeft; }

    QLineEdit *numberField() const { return m_number; }
    QLineEdit *handleField() const { return m_handle; }
    QLineEdit *passwordField() const { return m_password; }
    QLabel *passwordLabel() const { return m_passwordLabel; }
    QLabel *passwordHelp() const { return m_passwordHelp; }
    QLabel *errorLine() const { return m_errorLine; }
    QLabel *verdictLine() const { return m_verdict; }
    LockoutCountdown *lockoutCountdown() const { return m_countdown; }
    // "Log in", "Next" or "Check it".
    QPushButton *mainButton() const { return m_main; }
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *addPasswordButton() const { return m_addPassword; }
    QPushButton *tryAgainButton() const { return m_tryAgain; }
    QPushButton *forgotButton() const { return m_forgot; }

    // What the main button and submitting the password field do; nothing while busy or locked out.
    void start();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildPractisedCard();
    QWidget *buildPracticeNote();
    void refresh();
    void refreshLockout();
    void loginDetailsChanged();
    void refused(const ApiException &error);
    void failed(std::exception_ptr error);
    void showPractised(const std::optional<QString> &reason);
    void startCountdown();
    void tick();
    void stopCountdown();
    void tryAgain();

    static QCoro::Task<> logIn(QPointer<SignInPage> page, YorbiAccount *account, QString handle, QString number, QStringList typed);
    static QCoro::Task<> checkPractice(QPointer<SignInPage> page, YorbiAccount *account, QString handle, QString number,
                                       QString password);
    static QCoro::Task<> socialSignIn(QPointer<SignInPage> page, YorbiAccount *account, SocialProvider provider);
    static QCoro::Task<> recover(QPointer<SignInPage> page, YorbiAccount *account, QString number, QString handle);
    static QCoro::Task<> addPassword(QPointer<SignInPage> page);

    bool m_practice;
    YorbiAccount *m_account;
    bool m_working = false;
    bool m_focusedOnce = false;
    std::optional<QString> m_error;
    std::optional<QDateTime> m_lockedUntil;
    QStringList m_typed;
    int m_needed = 1;
    QString m_loginKey;
    std::optional<Practised> m_practised;
    int m_secondsLeft = 0;
    platform::Timer *m_timer = nullptr;

    QLineEdit *m_number = nullptr;
    QLineEdit *m_handle = nullptr;
    QLineEdit *m_password = nullptr;
    PasswordEye *m_eye = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLabel *m_passwordHelp = nullptr;
    QVBoxLayout *m_lockoutSlot = nullptr;
    LockoutCountdown *m_countdown = nullptr;
    QLabel *m_errorLine = nullptr;
    QWidget *m_practisedCard = nullptr;
    QLabel *m_verdictIcon = nullptr;
    QLabel *m_verdict = nullptr;
    QPushButton *m_tryAgain = nullptr;
    QPushButton *m_main = nullptr;
    YorbiBusyDot *m_busy = nullptr;
    QPushButton *m_continue = nullptr;
    QPushButton *m_addPassword = nullptr;
    QList<QWidget *> m_socialButtons;
    QPushButton *m_forgot = nullptr;
};

} // namespace yorbi
