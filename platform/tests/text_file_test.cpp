/*
 * Tests readUtf8File: the text comes back exactly as stored, line endings and a leading byte-order
 * mark included, and invalid UTF-8 or a missing file throws TextFileError.
 */
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorbi::platform;

namespace {
QString fileWith(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // Every call rewrites the same file name in the given folder, replacing what the previous call
    // wrote.
    const QString path = dir.filePath(QStringLiteral("contacts.vcf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}
} // namespace

TEST(ReadUtf8File, ReadsTextExactlyAsStored)
{
    QTemporaryDir dir;
    EXPECT_EQ(readUtf8File(fileWith(dir, "Jos\xc3\xa9\r\n")), QStringLiteral("José\r\n"));
    // The byte-order mark is the reader's business, not the file layer's.
    EXPECT_EQ(readUtf8File(fileWith(dir, "\xef\xbb\xbfX")), QString(QChar(0xFEFF)) + QLatin1Char('X'));
}

TEST(ReadUtf8File, FailsClearlyOnBadBytesOrMissingFile)
{
    QTemporaryDir dir;
    EXPECT_THROW(readUtf8File(fileWith(dir, "Jos\xe9")), TextFileError);          // Latin-1, not UTF-8
    EXPECT_THROW(readUtf8File(fileWith(dir, "ok\xc3")), TextFileError);           // cut sequence
    EXPECT_THROW(readUtf8File(dir.filePath(QStringLiteral("none.vcf"))), TextFileError);
}
