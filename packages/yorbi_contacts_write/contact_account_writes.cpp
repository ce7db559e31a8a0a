/*
 * Fails every delete from a contact account with ContactPlaceException carrying a fixed message.
 * The trailing co_return makes it a coroutine, so the exception is raised when the task is
 * awaited.
 */
#include "yorbi_contacts_write/contact_account_writes.h"

namespace yorbi {

QCoro::Task<int> ContactAccountWrites::deleteFrom(ContactAccountRef, QStringList)
{
    throw ContactPlaceException(QStringLiteral("Only Android can do this."));
    co_return 0;
}

} // namespace yorbi
