#pragma once

#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include <QList>
#include <QString>

namespace yorbi {

// What the backups page says, kept apart from its widgets.
namespace BackupsWording {
// "12 contacts · automatic · Yorbi Cloud now".
QString rowSubtitle(const ContactBackup &backup, bool newest);
// "1 backup", "3 backups".
QString historySubtitle(qsizetype count);
// The notice after "Back up now".
QString backedUp(const BackupReceipt &receipt);
// The words of the question before a backup is deleted.
QString deleteWords(const ContactBackup &backup, bool newest);
// Where Yorbi Cloud keeps the contacts, with the service's host name.
QString keptThere();
// The automatic-backup row's subtitle, with the last backup's time when known.
QString automaticSubtitle(const std::optional<QDateTime> &last);
} // namespace BackupsWording

} // namespace yorbi
