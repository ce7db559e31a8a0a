#pragma once

#include "platform/json_object_preferences.h"

namespace yorbi::platform {

// Preferences held in memory only: the test double of the file store, which can be told to fail writes.
class MemoryPreferencesStore final : public JsonObjectPreferences
{
public:
    void setFailWrites(bool fail) { m_failWrites = fail; }
    void reload() override {}

protected:
    bool persist(const Json &) override { return !m_failWrites; }

private:
    bool m_failWrites = false;
};

} // namespace yorbi::platform
