#pragma once

#include "platform/json_object_preferences.h"

namespace yorbi::platform {

// Preferences kept in one JSON file, rewritten atomically at every change.
// A file that cannot be read as a JSON object is moved aside (never overwritten) and the store
// starts empty.
class JsonPreferencesStore final : public JsonObjectPreferences
{
public:
    explicit JsonPreferencesStore(QString filePath);

    const QString &filePath() const { return m_filePath; }
    void reload() override;

protected:
    bool persist(const Json &next) override;

private:
    QString m_filePath;
    bool m_unreadableFileInPlace = false;
};

} // namespace yorbi::platform
