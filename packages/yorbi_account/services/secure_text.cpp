/*
 * Thin wrappers over the platform secure store. Reads turn store failures and placeholder text
 * into nothing. Writes log and rethrow, so the caller decides how to handle a failure.
 */
#include "yorbi_account/services/secure_text.h"

#include "core/debug_log.h"
#include "platform/secure_store.h"

namespace yorbi {

QCoro::Task<std::optional<QString>> secureText(QString key)
{
    std::optional<QString> value;
    try {
        value = co_await platform::SecureStore::instance().read(key);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("secure read of ") + key, error);
        co_return std::nullopt;
    }
    if (!value)
        co_return std::nullopt;
    const QString trimmed = value->trimmed();
    // The check uses the trimmed text, but the untrimmed value is returned: " null " counts as
    // nothing, while " abc " comes back with its spaces.
    if (trimmed.isEmpty() || trimmed == QLatin1String("undefined") || trimmed == QLatin1String("null"))
        co_return std::nullopt;
    co_return value;
}

QCoro::Task<> secureWrite(QString key, QString value)
{
    try {
        co_await platform::SecureStore::instance().write(key, value);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("secure write of ") + key, error);
        // Rethrown so that the caller's time limit and its own catch see the failure too.
        throw;
    }
}

} // namespace yorbi
