/*
 * Reads and writes JSON text in the preferences store under plain keys. It also builds per-account
 * keys from a shared prefix, so forgetAccount can find them by scanning every stored key.
 */
#include "yorbi_account/services/kept_json.h"

#include "core/debug_log.h"
#include "platform/preferences_store.h"

namespace yorbi {

namespace {

QString accountPrefix(qint64 accountId)
{
    // The prefix ends with a dot, so account 1 does not match account 12: "yorbi.kept.1." is not a
    // prefix of "yorbi.kept.12.x".
    return QStringLiteral("yorbi.kept.%1.").arg(accountId);
}

} // namespace

QString KeptJson::accountKey(qint64 accountId, const QString &name)
{
    return accountPrefix(accountId) + name;
}

std::optional<Json> KeptJson::read(const QString &key)
{
    const std::optional<QString> text = platform::PreferencesStore::instance().getString(key);
    if (!text)
        return std::nullopt;
    std::optional<Json> value = json::parse(text->toUtf8());
    // Text that fails to parse is logged and returned as nothing, the same as an absent key; the
    // text itself stays stored.
    if (!value)
        logFailure(QStringLiteral("kept ") + key, QStringLiteral("the kept text is not JSON"));
    return value;
}

void KeptJson::write(const QString &key, const std::optional<Json> &value)
{
    auto &store = platform::PreferencesStore::instance();
    const bool stored = value ? store.setString(key, QString::fromUtf8(json::dump(*value))) : store.remove(key);
    if (!stored)
        logFailure(QStringLiteral("kept ") + key, QStringLiteral("the preferences could not be written"));
}

void KeptJson::forgetAccount(qint64 accountId)
{
    if (accountId <= 0)
        return;
    auto &store = platform::PreferencesStore::instance();
    const QString prefix = accountPrefix(accountId);
    for (const QString &key : store.keys()) {
        // Stops at the first key that cannot be removed, and the remaining matching keys are left
        // in place.
        if (key.startsWith(prefix) && !store.remove(key)) {
            logFailure(QStringLiteral("kept for %1").arg(accountId), QStringLiteral("could not remove ") + key);
            return;
        }
    }
}

} // namespace yorbi
