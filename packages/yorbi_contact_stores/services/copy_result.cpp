/*
 * Builds the one-sentence report of a copy. The copied count always leads, each nonzero tally
 * after it adds its own clause, the clauses are joined by semicolons, and a full stop ends the
 * sentence.
 */
#include "yorbi_contact_stores/services/copy_result.h"

#include "yorbi_contact_stores/services/contact_store.h"

#include <QStringList>

namespace yorbi {

QString CopyResult::describe(const ContactStore &target) const
{
    QStringList parts{QStringLiteral("Copied ") + count(copied) + QStringLiteral(" to ") + target.title()};
    if (alreadyThere > 0)
        parts.append(QString::number(alreadyThere) + QStringLiteral(" already there"));
    if (failed > 0)
        parts.append(QString::number(failed) + QStringLiteral(" could not be written"));
    if (noNumber > 0)
        parts.append(QString::number(noNumber) + QStringLiteral(" with no number the cloud takes"));
    return parts.join(QStringLiteral("; ")) + u'.';
}

QString CopyResult::count(qint64 contacts)
{
    // Only exactly 1 takes the singular; 0 reads "0 contacts".
    return contacts == 1 ? QStringLiteral("1 contact") : QString::number(contacts) + QStringLiteral(" contacts");
}

} // namespace yorbi
