#pragma once

#include "tests/support/fake_service.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace yorbi::test {

// The account endpoints of the Yorbi service on a FakeService: sign-up, sign-in (by password,
// with further passwords and take-over, and by account key), log-out, recovery, handle checks, the
// own profile, pictures, who-can-see lists, passwords and linked providers. Accounts, devices,
// tokens and profiles live in memory; tests read and change them through the members below.
// Must outlive the requests sent to the service.
class FakeAccountEndpoints
{
public:
    struct Password
    {
        qint64 id = 0;
        QString text;
        QString hint;
        QDateTime createdAt;
    };

    struct Account
    {
        qint64 userId = 0;
        QString loginHandle;
        QList<Password> passwords;
        QString userKey;
        QString email;
        QString phone;
        // Extra profile keys as PATCH "/api/user" stored them ("public_nickname", ...).
        Json profile = Json::object();
        std::optional<QByteArray> picture;
        QList<QByteArray> pastPictures;
        // "picture", "lastOnline", "deviceOnline" to {"mode", "only", "except"}.
        Json visibility = Json::object();
        QStringList questions;
        QStringList answers;
        // How many of its passwords a device new to the account must give.
        int newDevicePasswords = 1;
        // While set, password sign-ins answer 429 locked out for this many seconds.
        std::optional<int> lockedOutSeconds;
        bool suspended = false;
        bool deleted = false;
    };

    struct Device
    {
        qint64 deviceId = 0;
        qint64 userId = 0;
        QString androidId;
        QString platform;
        QString token;
        // The account's owner logged this device out: its key sign-in is refused.
        bool loggedOutByOwner = false;
    };

    explicit FakeAccountEndpoints(FakeService &service);

    // An account with one password; gives its user id (also its login number).
    qint64 addAccount(const QString &loginHandle, const QString &password);
    Account &account(qint64 userId);
    // The device signed in with `token`, when the token is current.
    const Device *deviceWithToken(const QString &token) const;
    QList<Device> &devices() { return m_devices; }
    // Makes the service refuse `token` from now on ("Sign in first.").
    void revokeToken(const QString &token);

private:
    FakeAnswer signIn(const RecordedRequest &request);
    FakeAnswer keySignIn(const RecordedRequest &request);
    FakeAnswer signUp(const RecordedRequest &request);
    // Gives the account the device of `androidId` (a new one or the device it had) with a fresh token.
    Device &signInDevice(Account &account, const QString &androidId, const QString &platform);
    Json signInAnswer(const Device &device, bool withKey) const;
    void routeSignIn(FakeService &service);
    void routeProfile(FakeService &service);
    void routePictures(FakeService &service);
    void routePasswords(FakeService &service);
    void routeSocial(FakeService &service);
    // Runs `handler` for the account of the request's bearer token, or answers as the service does.
    FakeService::Handler signedIn(std::function<FakeAnswer(const RecordedRequest &, Account &)> handler);
    Account *accountFor(const Json &body);

    QMap<qint64, Account> m_accounts;
    QList<Device> m_devices;
    qint64 m_nextUserId = 100001;
    qint64 m_nextDeviceId = 1;
    qint64 m_nextPasswordId = 1;
    int m_nextToken = 1;
};

} // namespace yorbi::test
