/*
 * Reads a file's whole contents and decodes them strictly as UTF-8. When opening, reading or
 * decoding fails, it throws TextFileError with a message that names only the file, not its folder.
 */
#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace yorbi::platform {

TextFileError TextFileError::unreadable(const QString &path)
{
    return TextFileError(QStringLiteral("Could not read the file ") + QFileInfo(path).fileName() + QStringLiteral("."));
}

TextFileError TextFileError::notUtf8(const QString &path)
{
    return TextFileError(QStringLiteral("The file ") + QFileInfo(path).fileName() + QStringLiteral(" is not a text file in UTF-8."));
}

QString readUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TextFileError::unreadable(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TextFileError::unreadable(path);

    // The text comes back exactly as stored, a byte-order mark included.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw TextFileError::notUtf8(path);
    return text;
}

} // namespace yorbi::platform
