/*
 * Compares findBytes and findText with QByteArray::indexOf and QString::indexOf. The texts are
 * digit runs whose lengths straddle multiples of sixteen, searched from every fifth offset.
 * findText is then checked on a newline-joined list of names.
 */
#include "yorbi_device/services/text_search.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

using namespace yorbi;

// Every needle at every place of texts around the sixteen-byte steps, against QString's own search.
TEST(TextSearch, FindsWhatAPlainSearchFinds)
{
    for (const qsizetype size : {0, 1, 7, 8, 15, 16, 17, 31, 32, 33, 70}) {
        QByteArray bytes;
        for (qsizetype at = 0; at < size; ++at)
            bytes.append(char('0' + (at * 7 + at / 5) % 10));
        // A trailing "é" puts a non-ASCII character right after the digits; the check below
        // expects it at index size.
        const QString text = QString::fromLatin1(bytes) + QStringLiteral("\u00e9");
        for (const char *needle : {"0", "9", "44", "70", "07", "4185", "1852963074", "000", "5"}) {
            for (qsizetype from = 0; from <= size; from += 5) {
                EXPECT_EQ(findBytes(bytes, QByteArrayView(needle), from), bytes.indexOf(needle, from)) << size << needle << from;
                EXPECT_EQ(findText(text, QString::fromLatin1(needle), from), text.indexOf(QLatin1StringView(needle), from))
                    << size << needle << from;
            }
        }
        EXPECT_EQ(findText(text, QStringLiteral("\u00e9"), 0), size);
    }
    const QString names = QStringLiteral("anne\nann\nhannah\nlee annabel\nzo\u00eb\n");
    // Starting at 5 skips the "ann" inside "anne" and finds the second line's start.
    EXPECT_EQ(findText(names, u"ann", 5), 5);
    EXPECT_EQ(findText(names, u"anna", 0), 10);
    EXPECT_EQ(findText(names, u"anna", 11), 20);
    EXPECT_EQ(findText(names, u"zo\u00eb", 0), 28);
    // A needle may span a newline, here the end of "annabel" and the start of "zoë".
    EXPECT_EQ(findText(names, u"l\nz", 0), 26);
    EXPECT_EQ(findText(names, u"zz", 0), -1);
}
