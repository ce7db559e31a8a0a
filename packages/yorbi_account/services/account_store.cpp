/*
 * Keeps this device's sign-in record split across two stores: the user and device ids as integers
 * in the preferences store, and the device token and account key in the secure store, each secure
 * step under a time limit. Reads never throw. Writes and clears are chained through m_last so that
 * each one waits for the step asked just before it. Secure-store failures are only logged.
 */
#include "yorbi_account/services/account_store.h"

#include "core/debug_log.h"
#include "platform/preferences_store.h"
#include "platform/secure_store.h"
#include "yorbi_account/services/secure_text.h"
#include "yorbi_account/services/within_limit.h"

namespace yorbi {

namespace {

const QString userIdKey = QStringLiteral("account_user_id");
const QString deviceIdKey = QStringLiteral("account_device_id");
const QString usernameKey = QStringLiteral("account_username");
const QString tokenKey = QStringLiteral("account_device_token");
const QString userKeyKey = QStringLiteral("account_user_key");

const QString storeArea = QStringLiteral("account store");
const QString tokenArea = QStringLiteral("account token");

// Wraps secureText in the secure-store time limit. A timeout or any other exception is logged
// under `area` and turned into nothing, so read never sees an exception.
QCoro::Task<std::optional<QString>> limitedText(QString key, QString area)
{
    try {
        co_return co_await withinLimit(secureText(key), AccountStore::secureLimit);
    } catch (const std::exception &error) {
        logFailure(area, error);
        co_return std::nullopt;
    }
}

// secureWrite logs and rethrows; this catch logs again under `area` and swallows the error, so a
// failed secret never stops the caller's later steps.
QCoro::Task<> limitedWrite(QString key, QString value, QString area)
{
    try {
        co_await withinLimit(secureWrite(key, value), AccountStore::secureLimit);
    } catch (const std::exception &error) {
        logFailure(area, error);
    }
}

QCoro::Task<> limitedDelete(QString key, QString area)
{
    try {
        co_await withinLimit(platform::SecureStore::instance().remove(key), AccountStore::secureLimit);
    } catch (const std::exception &error) {
        logFailure(area, error);
    }
}

} // namespace

QCoro::Task<std::optional<DeviceAccount>> AccountStore::read()
{
    const auto &prefs = platform::PreferencesStore::instance();
    const std::optional<qint64> userId = prefs.getInt(userIdKey);
    const std::optional<qint64> deviceId = prefs.getInt(deviceIdKey);
    // Without both ids there is no record at all, and the secure store is not asked.
    if (!userId || !deviceId)
        co_return std::nullopt;
    const std::optional<QString> token = co_await limitedText(tokenKey, tokenArea);
    const std::optional<QString> key = co_await limitedText(userKeyKey, storeArea);
    // A missing, blank or timed-out secret becomes an empty string, so a record with ids but no
    // token is still returned.
    co_return DeviceAccount{*userId, *deviceId, token.value_or(QString()), key.value_or(QString())};
}

QCoro::Task<> AccountStore::write(DeviceAccount account)
{
    // The argument m_last is read before inTurn replaces it, so writeAfter waits on the previous
    // step.
    co_await inTurn(writeAfter(m_last, std::move(account)));
}

QCoro::Task<> AccountStore::clear()
{
    co_await inTurn(clearAfter(m_last));
}

SharedResult<void> AccountStore::inTurn(QCoro::Task<> step)
{
    // Replacing m_last makes the next write or clear chain onto this step, finished or not; for
    // example, write A, clear, write B run as A, then the clear, then B.
    m_last = SharedResult<void>::fromTask(std::move(step));
    return m_last;
}

QCoro::Task<> AccountStore::writeAfter(SharedResult<void> before, DeviceAccount account)
{
    // The first step sees an invalid m_last and starts at once.
    if (before.isValid())
        co_await before;
    auto &prefs = platform::PreferencesStore::instance();
    // Secrets left by another account must not pass to this one when it lacks its own.
    const bool sameAccount = prefs.getInt(userIdKey) == account.userId;
    // The short-circuit stops at the first failing preferences step, and then the secure store is
    // left untouched.
    if (!prefs.setInt(userIdKey, account.userId) || !prefs.setInt(deviceIdKey, account.deviceId) || !prefs.remove(usernameKey)) {
        logFailure(storeArea, QStringLiteral("the preferences could not be written"));
        co_return;
    }
    if (!account.deviceToken.isEmpty())
        co_await limitedWrite(tokenKey, account.deviceToken, tokenArea);
    else if (!sameAccount)
        co_await limitedDelete(tokenKey, tokenArea);
    if (!account.userKey.isEmpty())
        co_await limitedWrite(userKeyKey, account.userKey, storeArea);
    else if (!sameAccount)
        co_await limitedDelete(userKeyKey, storeArea);
}

QCoro::Task<> AccountStore::clearAfter(SharedResult<void> before)
{
    if (before.isValid())
        co_await before;
    auto &prefs = platform::PreferencesStore::instance();
    // Each removal is attempted even after one fails, because `&& removed` comes after the call.
    bool removed = prefs.remove(userIdKey);
    removed = prefs.remove(deviceIdKey) && removed;
    removed = prefs.remove(usernameKey) && removed;
    if (!removed)
        logFailure(storeArea, QStringLiteral("the preferences could not be written"));
    // The secrets are deleted whatever the preferences result was, each under its own time limit.
    co_await limitedDelete(tokenKey, storeArea);
    co_await limitedDelete(userKeyKey, storeArea);
}

} // namespace yorbi
