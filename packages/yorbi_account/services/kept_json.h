#pragma once

#include "core/json.h"

#include <QString>
#include <optional>

namespace yorbi {

// Per-account JSON caches in the preferences store, under keys that carry the account's user id,
// so that one call wipes everything kept for an account. Failures are logged, never thrown.
class KeptJson
{
public:
    // "yorbi.kept." + the decimal account id + "." + name.
    static QString accountKey(qint64 accountId, const QString &name);

    // The JSON value stored under `key`, or nothing when absent or unreadable.
    static std::optional<Json> read(const QString &key);
    // Stores the JSON text of `value` under `key`; nothing removes the key.
    static void write(const QString &key, const std::optional<Json> &value);
    // Removes every entry kept for the account; ids of 0 or below leave everything alone.
    static void forgetAccount(qint64 accountId);
};

} // namespace yorbi
