/*
 * Both writes ignore their arguments and complete at once with false.
 */
#include "yorbi_contacts_write/contacts_writer.h"

namespace yorbi {

QCoro::Task<bool> ContactsWriter::addContact(ContactInfo, std::optional<ContactAccountRef>, QString, QStringList) const
{
    co_return false;
}

QCoro::Task<bool> ContactsWriter::deleteContact(QString) const
{
    co_return false;
}

} // namespace yorbi
