#pragma once

#include "core/change_notifier.h"

#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi {

class ContactStores;

// The automatic daily backup of the device's contacts to Yorbi Cloud.
class ContactsAutoBackup : public ChangeNotifier
{
    Q_OBJECT
public:
    static inline const QString onKey = QStringLiteral("contact_stores.autoBackup");
    static inline const QString lastKey = QStringLiteral("contact_stores.autoBackup.last");

    static ContactsAutoBackup &instance();

    bool isOn() const { return m_on; }
    // When the last backup was made, automatic or by hand.
    std::optional<QDateTime> last() const { return m_last; }

    // Reads the two settings and notifies; a failure is logged and never thrown.
    QCoro::Task<> load();
    // Whether a backup was made. Backing up by itself is not built yet: always false.
    QCoro::Task<bool> maybeRun(ContactStores &stores);

private:
    ContactsAutoBackup() = default;

    bool m_on = false;
    std::optional<QDateTime> m_last;
};

} // namespace yorbi
