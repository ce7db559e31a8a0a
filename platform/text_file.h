#pragma once

#include "core/message_error.h"

#include <QString>

namespace yorbi::platform {

// The failure to read a file as text.
class TextFileError : public MessageError
{
public:
    using MessageError::MessageError;

    static TextFileError unreadable(const QString &path);
    static TextFileError notUtf8(const QString &path);
};

// Reads a whole file as UTF-8 text, exactly as stored.
// Throws TextFileError when the file cannot be read or is not valid UTF-8.
QString readUtf8File(const QString &path);

} // namespace yorbi::platform
