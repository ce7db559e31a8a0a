/*
 * Implements the service over the contact stores. Phone and place stores read the contacts cache,
 * with a place store filtering the phone's list. Cloud and backup stores read a downloaded
 * BackupBook, which ContactsBackupService fetches and m_books keeps by backup id. That memo
 * belongs to one signed-in member: followAccount runs on every account change and around each book
 * fetch, and clears the memo when the user id differs. Copying into the cloud, cloud duplicate
 * removal and emptying each upload a complete new newest backup, so they drop memoised books that
 * no longer describe it.
 */
#include "yorbi_contact_stores/services/contact_stores.h"

#include "core/debug_log.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_contact_stores/services/contact_store_exception.h"
#include "yorbi_contacts_write/contact_account_writes.h"
#include "yorbi_device/services/contacts_cache.h"

#include <QSet>

#include <algorithm>

namespace yorbi {

namespace {
// Places of this type are left out of account deletion in removeDuplicates.
const QString cloudPlaceType = QStringLiteral("org.calderwisp.cloud");

// An entry with no info or no places belongs only to the default-constructed account reference, so
// filtering by that reference gathers unassigned contacts; otherwise the entry belongs to every
// place it lists.
bool keptIn(const ContactEntry &entry, const ContactAccountRef &place)
{
    if (!entry.info || entry.info->places().isEmpty())
        return place == ContactAccountRef{};
    return entry.info->places().contains(place);
}
} // namespace

ContactStores::ContactStores(ContactsCache &cache)
    : m_cache(cache)
    , m_booksUser(signedInUser())
{
    // The lambda captures this, so the connection is kept for the destructor to remove.
    m_accountWatch = QObject::connect(&YorbiAccount::instance(), &ChangeNotifier::changed,
                                      [this] { followAccount(); });
}

ContactStores::~ContactStores()
{
    // Removing the connection stops a later account change from calling followAccount on a
    // destroyed service.
    QObject::disconnect(m_accountWatch);
}

// 0 means signed out, so signing out and signing in as another member both differ from the
// remembered user.
qint64 ContactStores::signedInUser()
{
    const std::optional<DeviceAccount> &device = YorbiAccount::instance().device();
    return device ? device->userId : 0;
}

// Only a change of user id drops the memo; repeated notifications for the same member keep the
// downloaded books.
void ContactStores::followAccount()
{
    const qint64 user = signedInUser();
    if (user == m_booksUser)
        return;
    m_books.clear();
    m_booksUser = user;
}

// A missing device and an empty device token give the same message, thrown before any request is
// made.
QString ContactStores::token() const
{
    const std::optional<DeviceAccount> &device = YorbiAccount::instance().device();
    const QString token = device ? device->deviceToken : QString();
    if (token.isEmpty())
        throw ContactStoreException(QStringLiteral("Sign in with your Yorbi ID to use Yorbi Cloud."));
    return token;
}

// fresh clears the whole cache, so contacts() reads the source again. Only a retryable
// ContactsUnavailable becomes a ContactStoreException; any other one yields an empty list, and
// other exception types pass through unchanged.
QCoro::Task<QList<ContactEntry>> ContactStores::phone(bool fresh)
{
    if (fresh)
        m_cache.clear();
    try {
        co_return co_await m_cache.contacts();
    } catch (const ContactsUnavailable &unavailable) {
        if (unavailable.retryable())
            throw ContactStoreException(unavailable.message());
    }
    co_return QList<ContactEntry>{};
}

// Signed out returns at once without calling token(), so nothing is thrown; signed in with an
// empty token still throws from token().
QCoro::Task<QList<ContactBackup>> ContactStores::backups()
{
    if (!YorbiAccount::instance().signedIn())
        co_return QList<ContactBackup>{};
    co_return co_await m_backupService.backups(token());
}

QCoro::Task<ContactStore> ContactStores::cloud()
{
    const QList<ContactBackup> listed = co_await backups();
    // backups() lists newest first, so the first element is the cloud's backup; an empty list
    // gives a cloud store holding none.
    co_return ContactStore::cloud(listed.isEmpty() ? std::nullopt : std::optional(listed.first()));
}

// The phone store always comes first and survives any failure. A failed listing is logged and
// still adds a cloud store with no backup. Example: listed [A, B, C] gives phone, cloud(A),
// backup(B), backup(C).
QCoro::Task<QList<ContactStore>> ContactStores::all()
{
    QList<ContactStore> stores{ContactStore::phone()};
    if (!YorbiAccount::instance().signedIn())
        co_return stores;
    try {
        const QList<ContactBackup> listed = co_await backups();
        stores.append(ContactStore::cloud(listed.isEmpty() ? std::nullopt : std::optional(listed.first())));
        for (qsizetype i = 1; i < listed.size(); ++i)
            stores.append(ContactStore::backup(listed[i]));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("contact stores"), error);
        stores.append(ContactStore::cloud(std::nullopt));
    }
    co_return stores;
}

QCoro::Task<BackupBook> ContactStores::book(qint64 backupId)
{
    followAccount();
    // A memo hit returns a copy of the kept book without a request.
    if (const auto kept = m_books.constFind(backupId); kept != m_books.constEnd())
        co_return BackupBook(kept.value());
    // The asker is taken before the await. If the member changes during the download,
    // followAccount clears the memo, and the fetched book is refused rather than stored for the
    // new member.
    const qint64 asker = m_booksUser;
    BackupBook fetched = co_await m_backupService.book(token(), backupId);
    // A backup read for a member who has since signed out is nobody else's to see.
    followAccount();
    if (m_booksUser != asker)
        throw ContactStoreException(QStringLiteral("The Yorbi ID changed while the backup was read. Try again."));
    m_books.insert(backupId, fetched);
    co_return fetched;
}

QCoro::Task<QList<ContactEntry>> ContactStores::load(ContactStore store)
{
    // A place store filters the cached phone list rather than reading the account. A cloud or
    // backup store reads its held backup's book, and is empty when it holds none. The final return
    // covers a kind outside the enum.
    switch (store.kind()) {
    case ContactStore::Kind::phone:
        co_return co_await phone();
    case ContactStore::Kind::place: {
        const QList<ContactEntry> entries = co_await phone();
        QList<ContactEntry> kept;
        for (const ContactEntry &entry : entries) {
            if (keptIn(entry, *store.heldPlace()))
                kept.append(entry);
        }
        co_return kept;
    }
    case ContactStore::Kind::cloud:
    case ContactStore::Kind::backup:
        if (!store.heldBackup())
            co_return QList<ContactEntry>{};
        co_return (co_await book(store.heldBackup()->id)).entries;
    }
    co_return QList<ContactEntry>{};
}

QCoro::Task<BackupReceipt> ContactStores::backupNow(bool automatic)
{
    // A read that yields no contacts makes backUp throw.
    QList<ContactEntry> entries = co_await phone(true);
    co_return co_await backUp(std::move(entries), automatic);
}

QCoro::Task<BackupReceipt> ContactStores::backUp(QList<ContactEntry> entries, bool automatic)
{
    // This check runs before token(), so an empty list reports no contacts even when signed out.
    if (entries.isEmpty())
        throw ContactStoreException(QStringLiteral("There are no contacts with phone numbers to back up."));
    const QString deviceToken = token();
    QList<Json> forms;
    forms.reserve(entries.size());
    // Entries only become upload forms here; the cleaning and the maxContacts limit belong to
    // upload.
    for (const ContactEntry &entry : entries)
        forms.append(ContactsBackupService::outgoing(entry));
    co_return co_await m_backupService.upload(deviceToken, std::move(forms), automatic);
}

QCoro::Task<> ContactStores::deleteBackup(ContactBackup backup)
{
    co_await m_backupService.deleteBackup(token(), backup.id);
    // The memo entry is dropped only after the delete request succeeds; a failing request leaves
    // it.
    m_books.remove(backup.id);
}

bool ContactStores::canReceive(const ContactStore &store) const
{
    // Only the cloud store accepts copies, and only while signed in. A cloud store holding no
    // backup still qualifies, and the copy then starts from an empty base.
    return store.isCloud() && YorbiAccount::instance().signedIn();
}

bool ContactStores::canDedupe(const ContactStore &store) const
{
    // Unlike canReceive, this also needs a held backup, because the cloud branch of
    // removeDuplicates rewrites that backup's book.
    return store.isCloud() && store.heldBackup() && YorbiAccount::instance().signedIn();
}

QCoro::Task<CopyResult> ContactStores::copy(ContactStore from, std::optional<QList<ContactEntry>> people,
                                            bool skipKnown, ContactStore to, Progress onProgress)
{
    // Yorbi Cloud, the only store that takes contacts here, takes them in one upload.
    (void)onProgress;
    // Stores compare by key, so copying a store into itself is refused before any read.
    if (from == to)
        throw ContactStoreException(QStringLiteral("Pick another store to copy to."));
    if (!canReceive(to))
        throw ContactStoreException(to.title() + QStringLiteral(" cannot take contacts here."));

    QList<ContactEntry> candidates;
    if (people)
        candidates = std::move(*people);
    else
        candidates = co_await load(from);
    // known holds the target's numbers and then each chosen candidate's numbers, so repeats within
    // the source are skipped too. Example: the target has 555 and the candidates are A(555),
    // B(777), C(777); alreadyThere becomes 2 and chosen is [B]. Without skipKnown nothing is
    // skipped.
    QSet<QString> known;
    if (skipKnown) {
        const QList<ContactEntry> there = co_await load(to);
        for (const ContactEntry &entry : there) {
            for (const QString &number : entry.numbers)
                known.insert(number);
        }
    }
    QList<ContactEntry> chosen;
    int alreadyThere = 0;
    for (const ContactEntry &candidate : candidates) {
        const bool isKnown = std::any_of(candidate.numbers.begin(), candidate.numbers.end(),
                                         [&](const QString &number) { return known.contains(number); });
        if (skipKnown && isKnown) {
            ++alreadyThere;
            continue;
        }
        chosen.append(candidate);
        for (const QString &number : candidate.numbers)
            known.insert(number);
    }
    co_return co_await intoCloud(std::move(from), std::move(to), std::move(chosen), alreadyThere);
}

QCoro::Task<CopyResult> ContactStores::intoCloud(ContactStore from, ContactStore to, QList<ContactEntry> chosen,
                                                 int alreadyThere)
{
    if (chosen.isEmpty())
        co_return CopyResult{0, alreadyThere, 0, 0};
    // The target's current book is the base: the upload resends every contact it held plus the
    // chosen ones, becoming the new newest backup.
    BackupBook base;
    if (to.heldBackup())
        base = co_await book(to.heldBackup()->id);
    // A copy out of a backup sends the stored objects, so every field the cloud kept stays.
    QHash<QString, Json> sourceRaw;
    // Entries read from a backup book carry the id of their raw object, so the lookup finds it.
    // Phone and place entries, and given people whose id is not in the source book, fall back to
    // outgoing.
    if ((from.isCloud() || from.kind() == ContactStore::Kind::backup) && from.heldBackup())
        sourceRaw = (co_await book(from.heldBackup()->id)).raw;

    QList<Json> upload = base.rawMaps();
    upload.reserve(upload.size() + chosen.size());
    for (const ContactEntry &entry : chosen) {
        const auto stored = sourceRaw.constFind(entry.id);
        upload.append(stored != sourceRaw.constEnd() ? stored.value() : ContactsBackupService::outgoing(entry));
    }
    const BackupReceipt receipt = co_await m_backupService.upload(token(), std::move(upload));
    const int chosenCount = int(chosen.size());
    // receipt.rejected covers every contact sent, base ones included, so it is clamped to the
    // chosen count. Example: 5 chosen and 7 rejected give 0 in the first field and 5 in the last.
    const int noNumber = int(std::clamp<qint64>(receipt.rejected, 0, chosenCount));
    co_return CopyResult{chosenCount - noNumber, alreadyThere, 0, noNumber};
}

QString ContactStores::duplicateKey(const ContactEntry &entry)
{
    // The name is compared trimmed and lower-cased, followed by a separator character.
    QString key = entry.name.trimmed().toLower() + QChar(0x0001);
    // A contact without numbers is keyed by its yorbiContactId, or else by its entry id, so
    // numberless contacts group only when they share that id.
    if (entry.numbers.isEmpty()) {
        const std::optional<qint64> yorbiId = entry.info ? entry.info->yorbiContactId() : std::nullopt;
        return key + u'#' + (yorbiId ? QString::number(*yorbiId) : entry.id);
    }
    // Repeated numbers are dropped and the rest sorted. Example: "Ann" with [222, 111, 111] and "
    // ann " with [111, 222] get the same key.
    QStringList numbers = entry.numbers;
    numbers.removeDuplicates();
    std::sort(numbers.begin(), numbers.end());
    return key + numbers.join(u',');
}

QCoro::Task<QList<QList<ContactEntry>>> ContactStores::duplicates(ContactStore store)
{
    const QList<ContactEntry> entries = co_await load(std::move(store));
    // groupOf maps a key to its group's index, so groups keep the order of their first member;
    // groups of one are removed at the end.
    QHash<QString, qsizetype> groupOf;
    QList<QList<ContactEntry>> groups;
    for (const ContactEntry &entry : entries) {
        const QString key = duplicateKey(entry);
        const auto found = groupOf.constFind(key);
        if (found == groupOf.constEnd()) {
            groupOf.insert(key, groups.size());
            groups.append({entry});
        } else {
            groups[found.value()].append(entry);
        }
    }
    groups.removeIf([](const QList<ContactEntry> &group) { return group.size() < 2; });
    co_return groups;
}

QCoro::Task<int> ContactStores::removeDuplicates(ContactStore store, QList<QList<ContactEntry>> groups)
{
    // extra counts the members beyond the first in each group. Empty or one-member groups return 0
    // without a request.
    int extra = 0;
    for (const QList<ContactEntry> &group : groups)
        extra += int(std::max<qsizetype>(group.size() - 1, 0));
    if (extra == 0)
        co_return 0;

    // The cloud branch reuploads the whole book and counts what the server dropped: the book size
    // minus kept, clamped to the range 0 to extra. Example: 100 entries, 93 kept and extra 5 give
    // 5. Every book is cleared because the newest backup changed.
    if (store.isCloud() && store.heldBackup()) {
        const BackupBook whole = co_await book(store.heldBackup()->id);
        // The server keeps each contact once when the same one arrives twice in an upload.
        const BackupReceipt receipt = co_await m_backupService.upload(token(), whole.rawMaps());
        m_books.clear();
        co_return int(std::clamp<qint64>(qint64(whole.entries.size()) - receipt.kept, 0, extra));
    }
    // Every group member after the first is deleted from the account, so the first of each group
    // is the one kept. Clearing the cache afterwards makes the next phone() read again.
    if (store.kind() == ContactStore::Kind::place && store.heldPlace()->type != cloudPlaceType) {
        QStringList ids;
        for (const QList<ContactEntry> &group : groups) {
            for (qsizetype i = 1; i < group.size(); ++i)
                ids.append(group[i].id);
        }
        int removed = 0;
        try {
            removed = co_await ContactAccountWrites::deleteFrom(*store.heldPlace(), ids);
        } catch (const ContactPlaceException &failure) {
            throw ContactStoreException(failure.message());
        }
        m_cache.clear();
        co_return removed;
    }
    // Phone stores, backup stores, cloud-type places and a cloud store without a held backup all
    // end here.
    throw ContactStoreException(store.title() + QStringLiteral(" cannot be cleaned up here."));
}

QCoro::Task<qint64> ContactStores::emptyCloud(ContactStore cloud)
{
    // The returned count is the held backup's listed contact count, 0 when the store holds none,
    // not a figure from the server.
    const qint64 held = cloud.heldBackup() ? cloud.heldBackup()->contacts : 0;
    co_await m_backupService.upload(token(), {});
    m_books.clear();
    co_return held;
}

} // namespace yorbi
