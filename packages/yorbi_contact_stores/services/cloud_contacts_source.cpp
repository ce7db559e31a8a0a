/*
 * Supplies the contacts for ContactsCache. While a member is signed in, they come from that
 * member's newest cloud backup; otherwise they come from a file the user picks through
 * VCardContactsRepository. useCloudContactsOffPhone installs pickCloudContacts as the cache's
 * picker. It also connects YorbiAccount::changed, once per process, to dropOtherMembersContacts.
 * That function empties the server contacts from the current cache once their member is no longer
 * the one signed in. cloudContactsOf links the two by recording whose backup was loaded.
 */
#include "yorbi_contact_stores/services/cloud_contacts_source.h"

#include "core/debug_log.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_contact_stores/services/contacts_backup_service.h"
#include "yorbi_device/services/contacts_cache.h"

#include <optional>

namespace yorbi {

namespace {

// The member whose backup the application's cache holds, while it holds one.
std::optional<qint64> cloudContactsOf;

QCoro::Task<bool> pickWithATap(VCardContactsRepository &repository)
{
    co_return co_await repository.pickFile();
}

// The contacts of the member's newest backup; nothing when there is no backup or it is empty.
QCoro::Task<std::optional<QList<RawContact>>> newestBackup(QString token)
{
    ContactsBackupService service;
    // The first entry in the list is the one used as the newest.
    const QList<ContactBackup> backups = co_await service.backups(token);
    if (backups.isEmpty())
        co_return std::nullopt;
    const BackupBook book = co_await service.book(token, backups.first().id);
    if (book.isEmpty())
        co_return std::nullopt;
    QList<RawContact> contacts;
    contacts.reserve(book.entries.size());
    for (const ContactEntry &entry : book.entries)
        contacts.append(RawContact{entry.id, entry.name, entry.numbers, std::nullopt, entry.info, 0});
    co_return contacts;
}

QCoro::Task<bool> pickCloudContacts(VCardContactsRepository &repository)
{
    const YorbiAccount &account = YorbiAccount::instance();
    // The loop runs again only when the signed-in member changed during the download. A failure, a
    // missing backup or a sign-out leads to the file picker instead.
    while (account.signedIn()) {
        // A copy, so that the comparison after the await can see a change of member.
        const DeviceAccount member = *account.device();
        std::optional<QList<RawContact>> contacts;
        try {
            contacts = co_await newestBackup(member.deviceToken);
        } catch (const std::exception &error) {
            // The error is logged and the file picker takes over; the exception does not reach the
            // caller.
            logFailure(QStringLiteral("cloud contacts"), error);
            break;
        }
        if (account.device() != member)
            continue; // the member changed while it downloaded: read the one signed in now
        if (!contacts)
            break;
        repository.useServerContacts(*contacts);
        // Records the owner, so that a later account change can tell whether these contacts still
        // belong to the member signed in.
        cloudContactsOf = member.userId;
        co_return true;
    }
    co_return co_await pickWithATap(repository);
}

void dropOtherMembersContacts()
{
    const YorbiAccount &account = YorbiAccount::instance();
    // There is nothing to do when no cloud contacts are recorded, or when they belong to the
    // member still signed in.
    if (!cloudContactsOf || (account.signedIn() && account.device()->userId == *cloudContactsOf))
        return;
    // The record is cleared even when no cache turns out to hold server contacts.
    cloudContactsOf.reset();
    ContactsCache *cache = ContactsCache::current;
    if (!cache || !cache->repository().holdsServerContacts())
        return;
    // The server contacts are emptied first, then the cache's own contents are cleared.
    cache->repository().useServerContacts({});
    cache->clear();
}

} // namespace

void useCloudContactsOffPhone()
{
    // Guards the connection so that repeated calls connect only once. Assigning the picker again
    // is repeated on every call.
    static bool listening = false;
    if (!listening) {
        listening = true;
        QObject::connect(&YorbiAccount::instance(), &YorbiAccount::changed, &dropOtherMembersContacts);
    }
    ContactsCache::pickContacts = pickCloudContacts;
}

} // namespace yorbi
