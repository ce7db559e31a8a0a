#pragma once

#include "yorbi_device/services/vcard_parser.h"

#include <QList>
#include <QString>

namespace yorbi {

// The cards of a vCard file, read a block at a time: the text never sits in memory whole.
// Throws platform::TextFileError (unreadable or notUtf8) when the file
// cannot be read or is not valid UTF-8.
QList<VCardContact> readVCardFile(const QString &path, const VCardParser &parser);

} // namespace yorbi
