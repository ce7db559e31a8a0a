/*
 * Checks VCardParser on vCard text: names from FN or N, numbers, the contact id and the frequency.
 * It covers which cards and lines are skipped, how unpaired surrogates and a byte order mark are
 * handled, and that UTF-8 parsed in pieces gives the same contacts as the whole text. The helpers
 * build expected contacts, wrap property lines in one card, and print a readable list on failure.
 */
#include "yorbi_device/services/vcard_parser.h"

#include <gtest/gtest.h>

using namespace yorbi;

namespace {

// The defaults stand for no numbers, no id and a frequency of 0.
VCardContact card(const char16_t *name, QStringList numbers = {}, std::optional<qint64> id = std::nullopt, qint64 frequency = 0)
{
    return VCardContact{QString::fromUtf16(name), std::move(numbers), id, frequency};
}

// One card around `lines`, CRLF between them.
QString wrapped(const char16_t *lines)
{
    return QStringLiteral("BEGIN:VCARD\r\n") + QString::fromUtf16(lines) + QStringLiteral("\r\nEND:VCARD\r\n");
}

QList<VCardContact> parsed(const QString &text)
{
    // Every test goes through the one shared parser instance.
    return VCardParser::shared().parse(text);
}

std::string shown(const QList<VCardContact> &cards)
{
    // Each contact prints as its toString, its numbers joined by "|", its id or "-", and its
    // frequency.
    QStringList parts;
    for (const VCardContact &each : cards)
        parts.append(each.toString() + QStringLiteral(" [") + each.numbers.join(u'|') + QStringLiteral("] id=")
                     + (each.contactId ? QString::number(*each.contactId) : QStringLiteral("-"))
                     + QStringLiteral(" f=") + QString::number(each.frequency));
    return parts.join(QStringLiteral("; ")).toStdString();
}

} // namespace

TEST(VCardParser, ReadsNamesAsFilesWriteThem)
{
    // From the rows: a non-blank FN wins over N. N's fields are
    // family;given;additional;prefix;suffix and print as prefix, given, additional, family,
    // suffix, each trimmed. Backslash escapes and quoted-printable are undone, and a continuation
    // line loses exactly one leading blank.
    const struct
    {
        const char16_t *lines;
        const char16_t *name;
    } cases[] = {
        {u"FN: Ann Smith \r\nN:Smith;Ann;;;", u"Ann Smith"},
        {u"N:Smith;Ann;;;", u"Ann Smith"},
        {u"N:Smith;Ann;Lee;Dr.;Jr.", u"Dr. Ann Lee Smith Jr."},
        {u"N:O\\;Brien;Pat", u"Pat O;Brien"},
        {u"N: Smith ; Ann ", u"Ann Smith"},
        {u"FN:  \r\nN:Smith;Ann", u"Ann Smith"},          // a blank FN falls back to N
        {u"N:Smith;Ann\r\nN:Jones;Bo", u"Bo Jones"},      // a later N replaces
        {u"FN:A\\, B\\nC\\\\D\\", u"A, B\nC\\D\\"},        // unescaping, trailing backslash kept
        {u"FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Jos=C3=A9", u"José"},
        {u"FN;QUOTED-PRINTABLE:Jos=C3=\r\n=A9 M=X", u"José M=X"}, // soft break; "=" without hex digits stays
        {u"FN;ENCODING=QUOTED-PRINTABLE:=E9t=C3", u"\uFFFDt\uFFFD"}, // malformed UTF-8
        {u"N;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=B6rg", u"Jörg Müller"},
        {u"N;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J\r\nN:Jones;Bo=C3", u"Bo=C3 Jones"}, // each N decodes as it is marked
        {u"N:Jones;Bo=C3\r\nN;QUOTED-PRINTABLE:M=C3=BCller;J\\;r", u"J;r Müller"},
        {u"FN;QUOTED-PRINTABLE:Ren\u00e9e \u20ac\U0001F600=3D", u"Ren\u00e9e \u20ac\U0001F600="}, // written characters keep their bytes
        {u"N;X=quoted\u2010PRINTABLE;QUOTED-PRıNTABLE:Jos=C3=A9", u"José"},                    // dotless i upper-cases to I
        {u"FN:Ann\r\n Smith", u"AnnSmith"},              // exactly the leading blank goes
        {u"FN:Ann\r\n\t Smith", u"Ann Smith"},
        {u"fn:ann", u"ann"},
        {u"item2.FN:Grouped", u"Grouped"},
        {u"F\r\n N:Folded name", u"Folded name"},        // the property name itself folded
    };
    // ASSERT_EQ ends the whole test on a miss, so cards[0] is never read from an empty list.
    for (const auto &test : cases) {
        const QList<VCardContact> cards = parsed(wrapped(test.lines));
        ASSERT_EQ(cards.size(), 1) << QString::fromUtf16(test.lines).toStdString();
        EXPECT_EQ(cards[0].name, QString::fromUtf16(test.name)) << QString::fromUtf16(test.lines).toStdString();
    }
}

TEST(VCardParser, ReadsNumbersAndTheFamilysFields)
{
    // From the rows: a "tel:" URI loses its scheme and ";ext" part, and an empty TEL is dropped.
    // The id comes from X-YORBICONTACTID or an IMPP "yorbicontactid:" value; the later one wins,
    // and 0 or a non-number leaves none. A negative or overflowing frequency leaves 0.
    const struct
    {
        const char16_t *lines;
        VCardContact expected;
    } cases[] = {
        {u"FN:A\r\nitem1.TEL;TYPE=CELL:+1 555 123 4567", card(u"A", {"+1 555 123 4567"})},
        {u"FN:A\r\nTEL;VALUE=uri:tel:+1-555-123-4567;ext=89", card(u"A", {"+1-555-123-4567"})},
        {u"FN:A\r\nTEL:TEL:555", card(u"A", {"555"})},
        {u"FN:A\r\nTEL:\r\nTEL: 555 ", card(u"A", {" 555 "})},
        {u"FN:A\r\nTEL;ENCODING=QUOTED-PRINTABLE:555=2D1234\r\nTEL:1\\,2", card(u"A", {"555-1234", "1,2"})},
        {u"FN:A\r\nX-YORBICONTACTID: 42 ", card(u"A", {}, 42)},
        {u"FN:A\r\nX-YORBICONTACTID:42\r\nIMPP:yorbicontactid:x", card(u"A")},
        {u"FN:A\r\nIMPP:YORBICONTACTID: 7 ", card(u"A", {}, 7)},
        {u"FN:A\r\nIMPP:yorbicontactid:7\r\nX-YORBICONTACTID:9", card(u"A", {}, 9)},
        {u"FN:A\r\nIMPP:xmpp:ann@example.com\r\nX-YORBICONTACTID:0", card(u"A")},
        {u"FN:A\r\nX-CALDERWISPFREQUENCY:-3", card(u"A")},
        {u"FN:A\r\nX-CALDERWISPFREQUENCY:12\r\nX-CALDERWISPFREQUENCY:99999999999999999999", card(u"A")},
        {u"FN:A\r\nX-CALDERWISPFREQUENCY:12", card(u"A", {}, std::nullopt, 12)},
        {u"FN:A\r\nEMAIL:a@b.c\r\nADR:;;Main;Lyon;;;France\r\nPHOTO;ENCODING=b:QUJD\r\n REVG", card(u"A")},
        {u"TEL:555", card(u"", {"555"})},
    };
    // Comparing whole lists also proves that each card yields exactly one contact.
    for (const auto &test : cases) {
        const QList<VCardContact> cards = parsed(wrapped(test.lines));
        EXPECT_EQ(cards, QList<VCardContact>{test.expected}) << QString::fromUtf16(test.lines).toStdString() << " gave " << shown(cards);
    }
}

TEST(VCardParser, SkipsWhatItCannotUse)
{
    // From the rows: a card is kept only with a name or a number and only once END is reached. A
    // second BEGIN:VCARD starts it over, and lines may end in LF, CR or CRLF.
    const struct
    {
        const char *why;
        const char16_t *text;
        QList<VCardContact> expected;
    } cases[] = {
        {"a card with only an empty TEL", u"BEGIN:VCARD\nTEL:\nEND:VCARD\n", {}},
        {"a card with a name and no number", u"BEGIN:VCARD\nFN:Ann\nEND:VCARD", {card(u"Ann")}},
        {"BEGIN twice keeps the second", u"BEGIN:VCARD\nFN:First\nBEGIN:vcard\nFN:Second\nEND:VCARD", {card(u"Second")}},
        {"no END", u"BEGIN:VCARD\nFN:Ann\n", {}},
        {"lines outside a card", u"FN:Stray\nTEL:1\nEND:VCARD\nBEGIN:VCARD\nFN:In\nEND:VCARD", {card(u"In")}},
        {"colonless lines", u"BEGIN:VCARD\n:value\nNOCOLON\nFN:Ann\nEND:VCARD", {card(u"Ann")}},
        {"other BEGIN values", u"BEGIN:VCARD\nBEGIN:VCALENDAR\nFN:Ann\nEND:VCARD", {card(u"Ann")}},
        {"old Mac line ends", u"BEGIN:VCARD\rFN:Ann\rTEL:1\rEND:VCARD\r", {card(u"Ann", {"1"})}},
        {"a group prefix on BEGIN", u"x.BEGIN: vcard \nFN:Ann\nEND:VCARD", {card(u"Ann")}},
        {"no cards", u"hello\nworld", {}},
        {"a first line that begins with a blank", u" BEGIN:VCARD\nFN:A\nEND:VCARD", {}},
        {"quoted-printable mark only in the value", u"BEGIN:VCARD\nNOTE:QUOTED-PRINTABLE=\nFN:Ann\nEND:VCARD", {}},
        {"an equal sign without the mark", u"BEGIN:VCARD\nNOTE:x=\nFN:Ann\nEND:VCARD", {card(u"Ann")}},
    };
    // Each row's why labels it on failure.
    for (const auto &test : cases)
        EXPECT_EQ(parsed(QString::fromUtf16(test.text)), test.expected) << test.why;
}

TEST(VCardParser, ReplacesUnpairedSurrogatesInNames)
{
    // A lone high surrogate in quoted-printable text becomes the replacement character, while
    // "=41" decodes to the "A" the test expects.
    const QList<VCardContact> decoded =
        parsed(QStringLiteral("BEGIN:VCARD\nFN;QUOTED-PRINTABLE:") + QChar(0xD83D) + QStringLiteral("x=41\nEND:VCARD"));
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded[0].name, QChar(QChar::ReplacementCharacter) + QStringLiteral("xA"));

    // Without quoted-printable the unpaired surrogate is still replaced.
    const QList<VCardContact> cards = parsed(QStringLiteral("BEGIN:VCARD\nFN:A") + QChar(0xD83D) + QStringLiteral("\nEND:VCARD"));
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].name, QStringLiteral("A") + QChar(QChar::ReplacementCharacter));
}

TEST(VCardParser, KeepsTheFirstCardOfAFileWithAByteOrderMark)
{
    // One mark before two cards: both come back, the first intact.
    const QString text = QChar(0xFEFF) + wrapped(u"FN:Ann\r\nTEL:555") + wrapped(u"FN:Bo");
    EXPECT_EQ(parsed(text), (QList<VCardContact>{card(u"Ann", {"555"}), card(u"Bo")}));
    // Only one mark is the file's; a second belongs to the text and spoils that line.
    EXPECT_TRUE(parsed(QString(2, QChar(0xFEFF)) + wrapped(u"FN:Ann")).isEmpty());
}

TEST(VCardParser, ReadsUtf8InPiecesExactlyAsTheWholeText)
{
    // The text opens with a byte order mark and repeats three cards forty times. One is a
    // quoted-printable N with a soft break. One is a folded FN with an emoji and a blank
    // continuation. The last uses bare LF ends, with ids running from 1 to 40.
    QString text = QChar(0xFEFF);
    for (int at = 0; at < 40; ++at) {
        text += wrapped(u"N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=\r\n=B6rg==\r\n\r\nTEL:1");
        text += wrapped(u"FN:Ren\u00e9e \U0001F600\r\n  folded\r\n \r\nTEL:555\r\nPHOTO:AAAA\r\n BBBB\r\n\r\n");
        text += QStringLiteral("BEGIN:VCARD\nFN;QUOTED-PRINTABLE:a=\n\nb\nX-YORBICONTACTID:%1\nEND:VCARD\n").arg(at + 1);
    }
    const QList<VCardContact> whole = parsed(text);
    ASSERT_EQ(whole.size(), 120);
    const QByteArray utf8 = text.toUtf8();
    // Pieces of 1 and 7 bytes cut multi-byte UTF-8 sequences and CRLF pairs apart. 1 << 20 bytes
    // holds the whole text in one piece.
    for (const qsizetype piece : {1, 7, 64, 1 << 20})
        EXPECT_EQ(VCardParser::shared().parseUtf8(utf8, piece), whole) << piece;
}
