#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace yorbi {

// Where `needle` (not empty) first occurs in `text` at or after `from`, or -1. Made for the short
// terms of a contacts search over long laid-out texts: sixteen bytes at a time are tested for the
// needle's first and last character before a candidate is compared whole (bytes from four on
// go to the C library's search, which skips further).
qsizetype findText(QStringView text, QStringView needle, qsizetype from);
qsizetype findBytes(QByteArrayView text, QByteArrayView needle, qsizetype from);
// The first line feed or carriage return at or after `from`, else the text's size.
qsizetype findLineBreak(QStringView text, qsizetype from);

} // namespace yorbi
