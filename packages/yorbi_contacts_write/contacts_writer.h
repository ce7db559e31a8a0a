#pragma once

#include "yorbi_device/models/contact_info.h"

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace yorbi {

// Writes to the device's address book. The desktop has none: every write answers false and
// changes nothing, which the stores treat as a failed write.
class ContactsWriter
{
public:
    virtual ~ContactsWriter() = default;

    virtual QCoro::Task<bool> addContact(ContactInfo details, std::optional<ContactAccountRef> place, QString name,
                                         QStringList numbers) const;
    virtual QCoro::Task<bool> deleteContact(QString id) const;
};

// The writer the stores use.
class VCardContactsWriter final : public ContactsWriter
{
};

} // namespace yorbi
