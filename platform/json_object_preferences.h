#pragma once

#include "core/json.h"
#include "platform/preferences_store.h"

namespace yorbi::platform {

// Preferences held as one JSON object; subclasses decide where a changed object is kept.
class JsonObjectPreferences : public PreferencesStore
{
public:
    std::optional<QString> getString(const QString &key) const override;
    std::optional<qint64> getInt(const QString &key) const override;
    std::optional<bool> getBool(const QString &key) const override;
    bool setString(const QString &key, const QString &value) override;
    bool setInt(const QString &key, qint64 value) override;
    bool setBool(const QString &key, bool value) override;
    bool remove(const QString &key) override;
    QStringList keys() const override;

protected:
    // Keeps `next` durably; false leaves the held values as they were.
    virtual bool persist(const Json &next) = 0;

    Json m_values = Json::object();

private:
    const Json *find(const QString &key) const;
    bool store(const QString &key, Json value);
};

} // namespace yorbi::platform
