#pragma once

#include <QString>

namespace yorbi {

// The paths of the service that the contact stores call, on the service's base URL.
class ServiceEndpoints
{
public:
    // POST a new backup: {"contacts": [...]} and, for an automatic one, "automatic": true.
    static inline const QString contacts = QStringLiteral("/api/contacts");
    // GET the backups, newest first.
    static inline const QString contactBackups = QStringLiteral("/api/contacts/backups");
    // GET one backup's contacts, or DELETE the backup.
    static QString contactBackup(qint64 backupId) { return contactBackups + u'/' + QString::number(backupId); }
};

} // namespace yorbi
