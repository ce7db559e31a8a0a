#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace yorbi::platform {

// The key/value preferences of the application (strings, integers, booleans).
// Reads never fail: a missing key or a value of another type reads as nothing.
// Writes answer false when the value could not be stored; the store then keeps its previous value.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    // The store of this process: a JSON file in the app-data folder, opened on first use.
    static PreferencesStore &instance();
    // Installs `store` for the rest of the process (nullptr: the file store again).
    static void setInstanceForTesting(PreferencesStore *store);

    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual std::optional<qint64> getInt(const QString &key) const = 0;
    virtual std::optional<bool> getBool(const QString &key) const = 0;

    QString stringOr(const QString &key, const QString &fallback) const { return getString(key).value_or(fallback); }
    qint64 intOr(const QString &key, qint64 fallback) const { return getInt(key).value_or(fallback); }
    bool boolOr(const QString &key, bool fallback) const { return getBool(key).value_or(fallback); }

    [[nodiscard]] virtual bool setString(const QString &key, const QString &value) = 0;
    [[nodiscard]] virtual bool setInt(const QString &key, qint64 value) = 0;
    [[nodiscard]] virtual bool setBool(const QString &key, bool value) = 0;
    [[nodiscard]] virtual bool remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;
    // Reads the stored values again, dropping what this process holds in memory.
    virtual void reload() = 0;
};

} // namespace yorbi::platform
