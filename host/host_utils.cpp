/*
 * Converts command-line arguments to UTF-8 for the module entry, giving an empty argument for text
 * with an unpaired surrogate.
 */
#include "host/host_utils.h"

namespace yorbi::host {

QList<QByteArray> entryArgumentsFromCommandLine(const QStringList &arguments)
{
    QList<QByteArray> result;
    // Index 0 is the program path, so it is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        result.append(utf16ToUtf8(arguments.at(i)));
    return result;
}

QByteArray utf16ToUtf8(const QString &text)
{
    // Well-formed pairs are stepped over together; any other surrogate, high or low, makes the
    // whole result empty.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (unit.isSurrogate())
            return {};
    }
    return text.toUtf8();
}

} // namespace yorbi::host
