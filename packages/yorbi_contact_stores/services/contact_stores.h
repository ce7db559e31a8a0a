#pragma once

#include "yorbi_contact_stores/services/contact_store.h"
#include "yorbi_contact_stores/services/contacts_backup_service.h"
#include "yorbi_contact_stores/services/copy_result.h"
#include "yorbi_device/models/contact_entry.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace yorbi {

class ContactsCache;

// The one service over the contact stores, built on the application's contacts cache: it names
// the stores, reads their contacts, backs the device's contacts up, deletes backups, copies
// contacts into Yorbi Cloud and cleans duplicates out of it. Failures the user should read are
// ContactStoreException; server failures pass through as ApiException.
class ContactStores
{
public:
    // Called with the done count and the total.
    using Progress = std::function<void(int done, int total)>;

    explicit ContactStores(ContactsCache &cache);
    ~ContactStores();
    ContactStores(const ContactStores &) = delete;
    ContactStores &operator=(const ContactStores &) = delete;

    ContactsCache &cache() const { return m_cache; }

    // The contacts of this device; `fresh` reads the source again. A failure the user can act on
    // (no file picked) is a ContactStoreException; a source without usable contacts gives none.
    QCoro::Task<QList<ContactEntry>> phone(bool fresh = false);
    // This phone, then, signed in, Yorbi Cloud holding the newest backup and one store a older backup.
    QCoro::Task<QList<ContactStore>> all();
    // Newest first; signed out, none without a request.
    QCoro::Task<QList<ContactBackup>> backups();
    QCoro::Task<ContactStore> cloud();
    QCoro::Task<QList<ContactEntry>> load(ContactStore store);
    // Reads the device's contacts afresh and uploads them as the new newest backup.
    QCoro::Task<BackupReceipt> backupNow(bool automatic = false);
    // Uploads `entries`, just read with phone(true), as the new newest backup; one read is one
    // file dialog on the desktop, so a caller that has read them already does not read again.
    QCoro::Task<BackupReceipt> backUp(QList<ContactEntry> entries, bool automatic);
    QCoro::Task<> deleteBackup(ContactBackup backup);

    bool canReceive(const ContactStore &store) const;
    bool canDedupe(const ContactStore &store) const;

    // Copies `people` (all of `from` when none) into `to`; with `skipKnown` anyone with a number
    // the target, or an earlier chosen contact, has is left out.
    QCoro::Task<CopyResult> copy(ContactStore from, std::optional<QList<ContactEntry>> people, bool skipKnown,
                                 ContactStore to, Progress onProgress = {});
    // Groups of contacts with the same name and numbers, in store order; only groups of two or more.
    QCoro::Task<QList<QList<ContactEntry>>> duplicates(ContactStore store);
    // The copies removed.
    QCoro::Task<int> removeDuplicates(ContactStore store, QList<QList<ContactEntry>> groups);
    // Stores an empty backup as the newest; the count the emptied backup held.
    QCoro::Task<qint64> emptyCloud(ContactStore cloud);

    // The downloaded backups kept in memory, by backup id.
    bool hasBook(qint64 backupId) const { return m_books.contains(backupId); }

    // The grouping key of `duplicates`.
    static QString duplicateKey(const ContactEntry &entry);

private:
    QString token() const;
    static qint64 signedInUser();
    QCoro::Task<BackupBook> book(qint64 backupId);
    QCoro::Task<CopyResult> intoCloud(ContactStore from, ContactStore to, QList<ContactEntry> chosen, int alreadyThere);
    // Drops the downloaded backups when they were read for another member.
    void followAccount();

    ContactsCache &m_cache;
    ContactsBackupService m_backupService;
    QHash<qint64, BackupBook> m_books;
    // The member the memo was read for.
    qint64 m_booksUser = 0;
    QMetaObject::Connection m_accountWatch;
};

} // namespace yorbi
