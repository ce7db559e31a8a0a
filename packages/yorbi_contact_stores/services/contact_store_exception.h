#pragma once

#include "core/message_error.h"

namespace yorbi {

// The failure of a store operation; its message is shown to the user unchanged.
class ContactStoreException : public MessageError
{
public:
    using MessageError::MessageError;
};

} // namespace yorbi
