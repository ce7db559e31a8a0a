/*
 * Turns backup data into the sentences the Backups page shows. It keeps no state and reads only
 * the service host from ServiceOrigin and the time stamp from ContactsBackupService.
 */
#include "yorbi_contact_stores/ui/backups_wording.h"

#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_contact_stores/services/copy_result.h"

#include <QStringList>

namespace yorbi::BackupsWording {

QString rowSubtitle(const ContactBackup &backup, bool newest)
{
    QStringList parts{CopyResult::count(backup.contacts),
                      backup.automatic ? QStringLiteral("automatic") : QStringLiteral("by you")};
    // Only the row the page treats as the cloud store gets the third part.
    if (newest)
        parts.append(QStringLiteral("Yorbi Cloud now"));
    return parts.join(QStringLiteral(" · "));
}

QString historySubtitle(qsizetype count)
{
    // Only exactly 1 is singular: 0 gives "0 backups", 2 gives "2 backups".
    return QString::number(count) + (count == 1 ? QStringLiteral(" backup") : QStringLiteral(" backups"));
}

QString backedUp(const BackupReceipt &receipt)
{
    QString text = QStringLiteral("Backed up ") + CopyResult::count(receipt.kept) + QStringLiteral(" to Yorbi Cloud");
    // The clause appears only when a contact was rejected; with 2 the notice ends "; 2 with no
    // number it takes were left out."
    if (receipt.rejected >= 1)
        text += QStringLiteral("; ") + QString::number(receipt.rejected) + QStringLiteral(" with no number it takes were left out");
    return text + u'.';
}

QString deleteWords(const ContactBackup &backup, bool newest)
{
    QString words = QStringLiteral("Its ") + CopyResult::count(backup.contacts) + QStringLiteral(" are taken off ")
                    + ServiceOrigin::host()
                    + QStringLiteral(" for good. Your other backups and the contacts on this phone stay.");
    if (newest)
        words += QStringLiteral(" Yorbi Cloud becomes the backup before it.");
    return words;
}

QString keptThere()
{
    return QStringLiteral("Every contact on this phone goes up to Yorbi Cloud on ") + ServiceOrigin::host()
           + QStringLiteral(", under your Yorbi ID, and is kept there for good as a new backup. Only you can see it.");
}

QString automaticSubtitle(const std::optional<QDateTime> &last)
{
    QString text = QStringLiteral("Once a day at most, when the app opens and your contacts have changed.");
    // Without a known last time the subtitle is the first sentence alone.
    if (last)
        text += QStringLiteral("\nLast backup: ") + ContactsBackupService::stamp(*last);
    return text;
}

} // namespace yorbi::BackupsWording
