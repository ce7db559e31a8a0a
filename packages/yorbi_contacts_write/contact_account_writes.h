#pragma once

#include "core/message_error.h"
#include "yorbi_device/models/contact_info.h"

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace yorbi {

// The failure of a write to a phone's contact account; the message is shown as is.
class ContactPlaceException : public MessageError
{
public:
    using MessageError::MessageError;
};

// Writes that address one contact account (place) of the phone.
class ContactAccountWrites
{
public:
    // The number of contacts deleted. Only a phone can do this: on the desktop it fails at once.
    static QCoro::Task<int> deleteFrom(ContactAccountRef place, QStringList contactIds);
};

} // namespace yorbi
