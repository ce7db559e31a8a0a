#pragma once

#include "core/change_notifier.h"
#include "core/shared_result.h"
#include "yorbi_account/services/account_service.h"
#include "yorbi_account/services/account_store.h"
#include "yorbi_account/services/device_account.h"

#include <QDateTime>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class QWidget;

namespace yorbi {

// The process-wide account: this device's sign-in record, restored at start, signed in again by
// itself with the stored account key, replaced by every sign-in and sign-up, dropped at log-out,
// and recovered when the service refuses the device token. Every service that keeps per-account
// data listens to changed().
class YorbiAccount : public ChangeNotifier
{
    Q_OBJECT
public:
    static YorbiAccount &instance();

    AccountService &service() { return m_service; }
    AccountStore &store() { return m_store; }
    // This device's record; nothing while signed out.
    const std::optional<DeviceAccount> &device() const { return m_device; }
    bool signedIn() const { return m_device && !m_device->deviceToken.isEmpty(); }
    // Why the self sign-in was refused when the account's owner logged this device out.
    const std::optional<QString> &ownerRefusal() const { return m_ownerRefusal; }
    bool loggedOutByOwner() const { return m_loggedOutByOwner; }
    // Accounts adopted by password in this run.
    int passwordSignIns() const { return m_passwordSignIns; }
    // False when the secure store keeps the sign-in for this run only.
    bool signInRemembered() const;

    // The restore at start, run once; every call shares it.
    SharedResult<void> load();
    // Waits for the restore and the self sign-in it may start; gives the record then held.
    QCoro::Task<std::optional<DeviceAccount>> ensure();

    QCoro::Task<DeviceAccount> signIn(QString loginHandle, QString loginNumber, QString password, bool takeOver,
                                      QStringList morePasswords = {});
    QCoro::Task<DeviceAccount> keySignIn(qint64 userId, QString userKey);
    QCoro::Task<DeviceAccount> signUp(QString email, QString nickname, QString password, QString phone, QString publicHandle);
    QCoro::Task<DeviceAccount> socialSignIn(QString provider, bool takeOver, QString token);
    QCoro::Task<DeviceAccount> socialSignUp(QString email, QString nickname, QString password, QString phone, QString provider,
                                            QString publicHandle, QString token);
    // Nothing when the practice log-in was right, else the reason.
    QCoro::Task<std::optional<QString>> practiceLogin(QString loginHandle, QString loginNumber, QString password);
    // Signed out at once; the stores are cleared and then the service is told (its failure only logged).
    QCoro::Task<> logOut(bool forget = true, bool tellServer = true);
    QCoro::Task<> deleteAccount(std::optional<QString> password);
    QCoro::Task<bool> hasPasswords();
    // Logs out and signs in again with the stored key; one at a time.
    SharedResult<void> recoverFromBadToken();

    // The e-mail to pre-fill ("" when none) when a social sign-in found no account; else nothing.
    static std::optional<QString> needsSignUp(const std::exception &error);
    static bool isDeviceTaken(const std::exception &error);
    static bool isTokenRefused(const std::exception &error);
    // Called after a wrong password or a lock-out; nothing to do here.
    static void logInFailed() {}
    // The account's frame around every page of the application (an empty box without a page).
    static QWidget *builder(QWidget *page);

    // The wait between two suspension notices.
    static constexpr std::chrono::minutes suspensionNoticeEvery{10};

private:
    YorbiAccount();

    QCoro::Task<> loadOnce();
    void startAccountServices();
    QCoro::Task<> signInByItself(std::optional<DeviceAccount> record);
    QCoro::Task<DeviceAccount> adopt(DeviceAccount record, bool byPassword = false);
    // The nickname typed at sign-up; a failure is let go, the account exists.
    QCoro::Task<> nameNewAccount(QString deviceToken, QString nickname);
    QCoro::Task<> fetchKey();
    QCoro::Task<> reportOpened();
    QCoro::Task<> recover();
    QCoro::Task<> recoverThenSettle();
    bool ownerRefused(const ApiException &error);
    void tokenRefused(const ApiException &error, const QString &token);
    void suspended(const ApiException &error);
    void tellIfNotRemembered();
    void setDevice(std::optional<DeviceAccount> device);
    QString token() const { return m_device ? m_device->deviceToken : QString(); }

    AccountService m_service;
    AccountStore m_store;
    std::optional<DeviceAccount> m_device;
    // Counts every change of m_device, so late answers can tell the record they started from went.
    quint64 m_deviceVersion = 0;
    std::optional<QString> m_ownerRefusal;
    int m_passwordSignIns = 0;
    bool m_loggedOutByOwner = false;
    bool m_toldNotRemembered = false;
    SharedResult<void> m_load;
    SharedResult<void> m_selfSignIn;
    SharedResult<void> m_recovery;
    std::optional<QDateTime> m_lastSuspensionNotice;
};

} // namespace yorbi
