#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace yorbi::host {

// The program's arguments after the program path, as UTF-8.
QList<QByteArray> entryArgumentsFromCommandLine(const QStringList &arguments);
// UTF-8 of `text`; text that is not valid UTF-16 (a lone surrogate) gives an empty text.
QByteArray utf16ToUtf8(const QString &text);

} // namespace yorbi::host
