#pragma once

#include "yorbi_account/services/account_records.h"
#include "yorbi_account/services/device_account.h"
#include "yorbi_api_client/services/api_client.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi {

// What a social sign-up adds to a social sign-in; each key is sent only when filled.
struct SocialSignUpDetails
{
    QString email;
    QString password;
    QString phone;
    QString publicHandle;
};

// A sign-in provider linked to the account.
struct SocialLogin
{
    QString provider;
    std::optional<qint64> id;
    std::optional<QString> email;

    friend bool operator==(const SocialLogin &, const SocialLogin &) = default;
};

// The typed face of the service's account endpoints. It keeps no state: calls that need the
// device token take it, and every failure reaches the caller as the client's ApiException.
// Optional texts go into a body only when filled, and then untrimmed; login numbers and handles
// are sent trimmed. An empty `platform` is not sent.
class AccountService
{
public:
    explicit AccountService(ApiClient client) : m_client(std::move(client)) {}

    const ApiClient &client() const { return m_client; }

    // Sign-in and the calls that run without a device token.
    QCoro::Task<DeviceAccount> keySignIn(QString androidId, QString platform, qint64 userId, QString userKey);
    QCoro::Task<DeviceAccount> signIn(QString androidId, QString loginHandle, QString loginNumber, QStringList morePasswords,
                                      QString password, QString platform, bool takeOver);
    // Sign-up ("register" is a word of C++ itself).
    QCoro::Task<DeviceAccount> registerAccount(QString androidId, QString email, QString password, QString phone,
                                               QString platform, QString publicHandle);
    QCoro::Task<DeviceAccount> socialSignIn(QString androidId, QString platform, QString provider, QString token,
                                            SocialSignUpDetails signUp = {}, bool takeOver = false);
    QCoro::Task<> reportOpened(QString deviceToken);
    // The account key: a text of exactly 64 characters.
    QCoro::Task<QString> accountKey(QString deviceToken);
    // Nothing when the practice log-in was right, else the reason.
    QCoro::Task<std::optional<QString>> practiceLogin(QString deviceToken, QString loginHandle, QString loginNumber, QString password);
    QCoro::Task<> logout(QString deviceToken);
    QCoro::Task<QStringList> recoveryQuestions(QString loginHandle, QString loginNumber);
    QCoro::Task<Json> recover(QStringList answers, QString loginHandle, QString loginNumber, QString password);
    struct HandleCheck
    {
        bool available = false;
        std::optional<QString> error;
    };
    QCoro::Task<HandleCheck> handleAvailable(QString handle);

    // The signed-in member's own account.
    QCoro::Task<Json> user(QString deviceToken);
    QCoro::Task<ServerProfile> profile(QString deviceToken);
    QCoro::Task<Json> updateUser(QString deviceToken, Json changes);
    // The picture's bytes, or nothing when the member has none; one attempt within 60 s.
    QCoro::Task<std::optional<QByteArray>> picture(QString deviceToken, qint64 userId);
    QCoro::Task<> uploadPicture(QString deviceToken, QByteArray bytes);
    QCoro::Task<> removePicture(QString deviceToken);
    QCoro::Task<QList<PastPicture>> pastPictures(QString deviceToken);
    QCoro::Task<std::optional<QByteArray>> pastPicture(QString deviceToken, qint64 id);
    QCoro::Task<Json> usePastPicture(QString deviceToken, qint64 id);
    QCoro::Task<> deletePastPicture(QString deviceToken, qint64 id);
    // Under the keys "picture", "lastOnline" and "deviceOnline".
    QCoro::Task<QMap<QString, VisibilityList>> visibilityLists(QString deviceToken);
    QCoro::Task<VisibilityList> setVisibility(QString deviceToken, QString what, QString mode, QList<qint64> userIds);
    QCoro::Task<QList<AccountPassword>> passwords(QString deviceToken);
    QCoro::Task<bool> hasPasswords(QString deviceToken);
    QCoro::Task<AccountPassword> addPassword(QString deviceToken, QString hint, QString password);
    // Proves the right to delete with the password itself, or else with the other passwords `known`.
    QCoro::Task<> removePassword(QString deviceToken, qint64 id, std::optional<QString> password = std::nullopt, QStringList known = {});
    QCoro::Task<std::optional<AccountPassword>> setPasswordHint(QString deviceToken, qint64 id, QString hint, QString password);
    // The password that matched, or nothing.
    QCoro::Task<std::optional<AccountPassword>> checkPassword(QString deviceToken, QString password);
    QCoro::Task<QList<SocialLogin>> socialLogins(QString deviceToken);
    struct LinkedSocial
    {
        std::optional<QString> email;
        std::optional<qint64> id;
    };
    QCoro::Task<LinkedSocial> linkSocial(QString deviceToken, QString provider, QString providerToken);
    QCoro::Task<> unlinkSocial(QString deviceToken, QString provider, std::optional<qint64> id);
    QCoro::Task<> deleteAccount(QString deviceToken, std::optional<QString> password);

    // The record a sign-in answer stands for; fails with the unexpected-answer error without both ids.
    static DeviceAccount accountFrom(const Json &answer);

private:
    // GET of bytes straight on the shared lanes: not retried, not opened, nothing for 404.
    QCoro::Task<std::optional<QByteArray>> fetchBytes(QString deviceToken, QString path);

    ApiClient m_client;
};

} // namespace yorbi
