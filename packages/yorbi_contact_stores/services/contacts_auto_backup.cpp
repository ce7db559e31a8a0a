#include "yorbi_contact_stores/services/contacts_auto_backup.h"

#include "core/debug_log.h"
#include "platform/preferences_store.h"

namespace yorbi {

ContactsAutoBackup &ContactsAutoBackup::instance()
{
    static ContactsAutoBackup autoBackup;
    return autoBackup;
}

QCoro::Task<> ContactsAutoBackup::load()
{
    try {
        const platform::PreferencesStore &store = platform::PreferencesStore::instance();
        m_on = store.boolOr(onKey, false);
        const std::optional<qint64> lastMs = store.getInt(lastKey);
        m_last = lastMs ? std::optional(QDateTime::fromMSecsSinceEpoch(*lastMs)) : std::nullopt;
        notifyListeners();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("auto backup"), error);
    }
    co_return;
}

QCoro::Task<bool> ContactsAutoBackup::maybeRun(ContactStores &stores)
{
    (void)stores;
    co_return false;
}

} // namespace yorbi
