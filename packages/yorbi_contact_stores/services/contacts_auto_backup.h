#pragma once

#include "core/change_notifier.h"
#include "yorbi_device/models/contact_entry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace yorbi {

class ContactStores;

// The automatic daily backup of the device's contacts to Yorbi Cloud: at most one check in 24
// hours, at start and whenever the application comes back to the front, and a backup only when
// the contacts differ from those of the last backup, automatic or by hand.
class ContactsAutoBackup : public ChangeNotifier
{
    Q_OBJECT
public:
    static inline const QString onKey = QStringLiteral("contact_stores.autoBackup");
    static inline const QString lastKey = QStringLiteral("contact_stores.autoBackup.last");
    // When the last check passed the 24-hour gate, in milliseconds since the epoch.
    static inline const QString checkedKey = QStringLiteral("contact_stores.autoBackup.checked");
    // The fingerprint of the contacts of the last backup.
    static inline const QString printKey = QStringLiteral("contact_stores.autoBackup.print");
    static constexpr std::chrono::hours checkEvery{24};

    static ContactsAutoBackup &instance();

    bool isOn() const { return m_on; }
    // When the last backup was made, automatic or by hand.
    std::optional<QDateTime> last() const { return m_last; }
    // A check is under way.
    bool isRunning() const { return m_running; }

    // Reads the two settings and notifies; a failure is logged and never thrown.
    QCoro::Task<> load();
    // Notifies at once, then stores the value; a failed write keeps it for this run.
    QCoro::Task<> setOn(bool on);
    // Whether a backup was made. Never throws: failures are logged.
    QCoro::Task<bool> maybeRun(ContactStores &stores);
    // Records a backup of `entries` just made: its time and the contacts' fingerprint.
    QCoro::Task<> made(QList<ContactEntry> entries);

    // The number of contacts, ":" and the 32-bit FNV-1a hash, in hexadecimal, of their sorted
    // "name|numbers" lines; the same whatever order the contacts come in.
    static QString fingerprint(const QList<ContactEntry> &entries);

private:
    ContactsAutoBackup() = default;
    QCoro::Task<bool> check(ContactStores &stores);

    bool m_on = false;
    std::optional<QDateTime> m_last;
    bool m_running = false;
};

} // namespace yorbi
