#pragma once

#include "core/json.h"
#include "yorbi_api_client/services/api_client.h"
#include "yorbi_device/models/contact_entry.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace yorbi {

// One backup as the backup list gives it.
struct ContactBackup
{
    qint64 id = 0;
    QDateTime createdAt; // local time
    qint64 contacts = 0;
    bool automatic = false;

    // The backup's time as every store title and backup row words it.
    QString when() const;

    // Nothing unless the value is an object with an integer "id" and an ISO 8601 "createdAt".
    static std::optional<ContactBackup> fromJson(const Json &value);

    friend bool operator==(const ContactBackup &, const ContactBackup &) = default;
};

// The outcome of an upload.
struct BackupReceipt
{
    qint64 kept = 0;     // contacts the server says it kept
    qint64 rejected = 0; // contacts the cleaning refused; never sent

    friend bool operator==(const BackupReceipt &, const BackupReceipt &) = default;
};

// One downloaded backup.
struct BackupBook
{
    // In the backup's order; ids are unique within the book.
    QList<ContactEntry> entries;
    // Each entry's contact object as the server sent it, under the entry's id.
    QHash<QString, Json> raw;

    bool isEmpty() const { return entries.isEmpty(); }
    // The raw objects in the order of the entries.
    QList<Json> rawMaps() const;
};

// The client side of the contact backups of Yorbi Cloud, and the owner of the backup format: the
// upload form of a contact, the cleaning every contact passes before it leaves the device, the
// reading of backup lists and contents, and the wording of a backup's time. It keeps nothing
// between calls; every call takes the member's device token.
class ContactsBackupService
{
public:
    static constexpr std::chrono::seconds timeout{60};
    static constexpr qsizetype maxContacts = 10000;
    static constexpr qsizetype maxNumbers = 20;
    static constexpr qsizetype maxPlaces = 20;
    static inline const QString tooManyContactsText = QStringLiteral("The server keeps at most 10000 contacts in one backup.");

    // On a client of its own: the service's base URL, the shared connection pool and `timeout`.
    ContactsBackupService();
    explicit ContactsBackupService(ApiClient api);

    const ApiClient &api() const { return m_api; }

    // Cleans and sends the contacts as a new backup. More than maxContacts cleaned contacts fail
    // with an ApiException before any request.
    QCoro::Task<BackupReceipt> upload(QString token, QList<Json> contacts, bool automatic = false);
    // Newest first, as the server lists them; unreadable elements are dropped.
    QCoro::Task<QList<ContactBackup>> backups(QString token);
    QCoro::Task<BackupBook> book(QString token, qint64 backupId);
    QCoro::Task<> deleteBackup(QString token, qint64 backupId);

    // The contact's upload form before cleaning.
    static Json outgoing(const ContactEntry &entry);
    // Appends the JSON text of the cleaned upload form to `out`; false, leaving `out` as it was,
    // when the contact has neither a number nor a yorbiContactId.
    static bool sanitise(const Json &contact, std::string &out);
    // A backup's contact object as an entry, its numbers as stored; an empty id when it has none.
    static ContactEntry entryOf(const Json &contact);
    // "Mar 3, 2026 9:05 pm", in local time.
    static QString stamp(const QDateTime &time);

    // What upload sends, built without a request.
    struct UploadForm
    {
        QByteArray body; // the JSON text sent
        qint64 sent = 0;
        qint64 rejected = 0;
    };
    // Throws the ApiException of upload over maxContacts.
    static UploadForm uploadForm(const QList<Json> &contacts, bool automatic);
    // The backup list of a GET "/api/contacts/backups" answer.
    static QList<ContactBackup> backupsOf(const Json &answer);
    // The book of a GET "/api/contacts/backups/<id>" answer.
    static BackupBook bookOf(qint64 backupId, Json answer);

private:
    ApiClient m_api;
};

} // namespace yorbi
