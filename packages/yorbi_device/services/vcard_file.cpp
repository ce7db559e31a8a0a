/*
 * Reads a vCard file in 64 KiB blocks through a VCardUtf8Reader, so the file never sits in memory
 * whole, and turns every failure into platform::TextFileError: a failed open or read is
 * unreadable, and bytes the reader rejects are notUtf8.
 */
#include "yorbi_device/services/vcard_file.h"

#include "platform/text_file.h"

#include <QFile>

namespace yorbi {

namespace {

[[noreturn]] void failToRead(const QString &path)
{
    throw platform::TextFileError::unreadable(path);
}

[[noreturn]] void failAsNotUtf8(const QString &path)
{
    throw platform::TextFileError::notUtf8(path);
}

} // namespace

QList<VCardContact> readVCardFile(const QString &path, const VCardParser &parser)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failToRead(path);
    // Small blocks: the buffers stay in memory the process already has.
    constexpr qsizetype blockBytes = 64 * 1024;
    VCardUtf8Reader reader = parser.utf8Reader(blockBytes);
    QByteArray block(blockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 count = file.read(block.data(), blockBytes);
        if (count < 0)
            failToRead(path);
        // A read of zero bytes is the end of the file; finish() then reads whatever logical lines
        // are still pending.
        if (count == 0)
            break;
        if (!reader.append(QByteArrayView(block.constData(), count)))
            failAsNotUtf8(path);
    }
    std::optional<QList<VCardContact>> cards = reader.finish();
    if (!cards)
        failAsNotUtf8(path);
    return std::move(*cards);
}

} // namespace yorbi
