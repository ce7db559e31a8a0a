/*
 * Chooses the store instance() returns, preferring one installed for tests.
 */
#include "platform/preferences_store.h"

#include "platform/app_data.h"
#include "platform/json_preferences_store.h"

namespace yorbi::platform {

namespace {
PreferencesStore *installed = nullptr;
}

PreferencesStore &PreferencesStore::instance()
{
    if (installed)
        return *installed;
    // Built on the first call made while no test store is installed, and kept for the process even
    // after one is installed.
    static JsonPreferencesStore fileStore(AppData::path(QStringLiteral("preferences.json")));
    return fileStore;
}

void PreferencesStore::setInstanceForTesting(PreferencesStore *store)
{
    installed = store;
}

} // namespace yorbi::platform
