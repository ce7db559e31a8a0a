/*
 * Builds a synthetic vCard file from a seeded mt19937, so the same count and seed always give the
 * same bytes. Writer holds the random generator and the output buffer, and generateVCards draws
 * every choice of every card from it in a fixed order. About 30% of cards are vCard 2.1, with
 * quoted-printable names and notes; the others are 3.0, with long lines folded. Alongside the text
 * it collects up to 4096 other spellings of numbers in the file, as lookup keys. Any change in the
 * order or number of random draws changes every later card.
 */
#include "vcard_generator.h"

#include <QString>

#include <random>

namespace yorbi::bench {

namespace {

// The non-ASCII names go through quotedPrintable in 2.1 cards and through the fold's UTF-8 check
// in 3.0 cards.
const char *const firstNames[] = {
    "Maria", "James", "Ann", "Robert", "Linda", "Michael", "Barbara", "David", "Susan", "Joseph", "Jessica",
    "Thomas", "Sarah", "Daniel", "Karen", "Matthew", "Nancy", "Anthony", "Lisa", "Mark", "Betty", "Paul",
    "José", "Zoë", "Łukasz", "Søren", "Chloé", "Björn", "Anne-Marie", "Renée", "Jörg", "Siobhán", "Mei",
    "Hiroshi", "Olga", "Priya", "Ahmed", "Fatima", "Lars", "Ingrid",
};

const char *const lastNames[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
    "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Taylor", "Moore", "Jackson", "Martin", "Lee",
    "Müller", "García", "O'Brien", "Nguyễn", "Kowalski", "Johansson", "Dubois", "Rossi", "Novák", "Łęcka",
    "Schröder", "Yamamoto", "Ivanova", "Patel", "Haddad", "Okafor", "Larsen", "Fernández", "Papadopoulos", "Kim",
};

const int areaCodes[] = {212, 213, 305, 312, 415, 512, 617, 646, 702, 713, 718, 773, 786, 817, 917, 202, 206,
                         303, 404, 503, 602, 614, 704, 720, 801, 813, 832, 916, 972, 416, 514, 604, 787, 876, 555};

const char *const streets[] = {"Main Street", "Oak Avenue", "Maple Drive", "Cedar Lane", "Elm Street",
                               "Washington Blvd", "Lake Road", "Hillside Court", "Sunset Terrace", "Park Place"};
const char *const cities[] = {"Springfield", "Riverside", "Franklin", "Greenville", "Bristol", "Madison",
                              "Georgetown", "Salem", "Fairview", "Clinton"};
const char *const regions[] = {"IL", "CA", "TX", "NY", "FL", "WA", "ON", "QC", "GA", "MA"};
const char *const companies[] = {"Acme Corp", "Globex", "Initech", "Umbrella Ltd", "Stark Industries",
                                 "Wayne Enterprises", "Hooli", "Vandelay Industries"};

// Every random choice goes through the one generator, so the order of calls fixes the output.
class Writer
{
public:
    explicit Writer(unsigned seed)
        : m_random(seed) {}

    // below(n) gives 0 to n-1 and needs n > 0; chance(30) is true when a draw of 0 to 99 is under
    // 30.
    int below(int bound) { return int(m_random() % unsigned(bound)); }
    bool chance(int percent) { return below(100) < percent; }

    // N is deduced from the array type, so this takes only real arrays, never pointers.
    template<typename Item, std::size_t N>
    Item pick(const Item (&items)[N]) { return items[below(int(N))]; }

    QByteArray &out() { return m_out; }

    // Writes one property line, folded after 75 octets as 3.0 asks, never inside a UTF-8 sequence.
    void folded(const QByteArray &line)
    {
        // The first line holds 75 octets and each continuation 74, because its leading space
        // counts too. A cut that lands on a continuation byte (10xxxxxx) steps back to the lead
        // byte. Example: 160 ASCII octets give 75, then 74, then 11.
        qsizetype at = 0;
        qsizetype width = 75;
        while (line.size() - at > width) {
            qsizetype cut = at + width;
            while (cut > at && (uchar(line[cut]) & 0xC0) == 0x80)
                --cut;
            m_out.append(line.mid(at, cut - at)).append("\r\n ");
            at = cut;
            width = 74;
        }
        m_out.append(line.mid(at)).append("\r\n");
    }

    // No folding: used for 2.1 lines, short lines and lines built with their own breaks.
    void line(const QByteArray &text) { m_out.append(text).append("\r\n"); }

    QByteArray base64Photo()
    {
        // Random bytes, not image data: 1200 to 2999 bytes, which is 1600 to 4000 base64
        // characters.
        QByteArray jpeg(1200 + below(1800), Qt::Uninitialized);
        for (char &byte : jpeg)
            byte = char(m_random());
        return jpeg.toBase64();
    }

private:
    std::mt19937 m_random;
    QByteArray m_out;
};

// Bytes of 0x80 and up, '=' and ';' become =XX in upper-case hex, so "ö" (C3 B6) becomes "=C3=B6"
// and a ';' cannot split the N fields.
QByteArray quotedPrintable(const QByteArray &utf8)
{
    QByteArray out;
    for (const char byte : utf8) {
        const uchar unit = uchar(byte);
        if (unit >= 0x80 || unit == '=' || unit == ';')
            out.append('=').append(QByteArray::number(unit, 16).toUpper().rightJustified(2, '0'));
        else
            out.append(byte);
    }
    return out;
}

// One number in a national or international form, and the same number written another way.
struct Number
{
    // written is what the card holds; otherForm is the same number spelled differently, kept as a
    // lookup key.
    QByteArray written;
    QString otherForm;
};

Number makeNumber(Writer &writer)
{
    // About 12% are London-style numbers, with +44 and 0044 swapped between the two forms.
    if (writer.chance(12)) {
        const int line = 1000 + writer.below(9000);
        const QByteArray rest = "20 7946 " + QByteArray::number(line);
        return writer.chance(50) ? Number{"+44 " + rest, "0044 " + QString::fromLatin1(rest)}
                                 : Number{"0044 " + rest, "+44 " + QString::fromLatin1(rest)};
    }
    const QByteArray area = QByteArray::number(writer.pick(areaCodes));
    // The exchange runs from 200 to 999 and the line from 0000 to 9999.
    const QByteArray exchange = QByteArray::number(200 + writer.below(800));
    const QByteArray line = QByteArray::number(writer.below(10000)).rightJustified(4, '0');
    const QByteArray forms[] = {
        "(" + area + ") " + exchange + "-" + line,
        area + "-" + exchange + "-" + line,
        area + "." + exchange + "." + line,
        "+1 " + area + "-" + exchange + "-" + line,
        "+1" + area + exchange + line,
        "1 " + area + " " + exchange + " " + line,
    };
    const int written = writer.below(6);
    // The offset of 1 to 5 modulo 6 never lands back on written: written 4 with a draw of 3 gives
    // (4+1+3)%6 = 2.
    const int other = (written + 1 + writer.below(5)) % 6;
    return Number{forms[written], QString::fromLatin1(forms[other])};
}

const char *const kinds30[] = {"TEL;TYPE=CELL:", "TEL;TYPE=HOME,VOICE:", "TEL;TYPE=WORK:", "item1.TEL;TYPE=CELL:",
                               "TEL;TYPE=cell;TYPE=pref:"};
const char *const kinds21[] = {"TEL;CELL:", "TEL;HOME;VOICE:", "TEL;WORK;VOICE:", "TEL;PREF;CELL:"};

} // namespace

GeneratedVCards generateVCards(int count, unsigned seed)
{
    Writer writer(seed);
    GeneratedVCards generated;
    QByteArray &out = writer.out();
    // Reserves 420 bytes per card up front; larger output still grows the buffer.
    out.reserve(qsizetype(count) * 420);
    // Written on about 4% of numbers, and always paired with the other form "(212) 555-0100".
    QByteArray sharedNumber = "+1 212-555-0100";

    for (int card = 0; card < count; ++card) {
        const QByteArray first = writer.pick(firstNames);
        const QByteArray last = writer.pick(lastNames);
        const bool old = writer.chance(30); // vCard 2.1, as older phones export
        writer.line("BEGIN:VCARD");
        writer.line(old ? "VERSION:2.1" : "VERSION:3.0");
        if (old) {
            writer.line("N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + quotedPrintable(last) + ";" + quotedPrintable(first) + ";;;");
            writer.line("FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + quotedPrintable(first + " " + last));
        } else {
            writer.folded("N:" + last + ";" + first + ";;;");
            writer.folded("FN:" + first + " " + last);
        }

        // 2% of cards have no number; the rest have one to four.
        const int numbers = writer.chance(2) ? 0 : 1 + writer.below(4);
        for (int index = 0; index < numbers; ++index) {
            Number number = makeNumber(writer);
            if (writer.chance(4))
                number = Number{sharedNumber, QStringLiteral("(212) 555-0100")}; // an office line many share
            // Only a card's first number is collected. Once 4096 forms are held, the short-circuit
            // skips the chance draw, which shifts all later draws.
            if (index == 0 && (generated.numberForms.size() < 4096) && writer.chance(20))
                generated.numberForms.append(number.otherForm);
            // Only 3.0 cards use the tel: URI form. replace turns the local copy's spaces into
            // dashes, and the extension runs from 0 to 98.
            if (!old && writer.chance(5))
                writer.line("TEL;VALUE=uri;TYPE=voice:tel:" + number.written.replace(' ', '-') + ";ext=" + QByteArray::number(writer.below(99)));
            else
                writer.line(QByteArray(old ? writer.pick(kinds21) : writer.pick(kinds30)) + number.written);
        }

        QByteArray mailbox;
        // Non-ASCII letters become 'x' after lower-casing, so "Zoë" and "Müller" give
        // "zox.mxller".
        for (const QChar unit : QString::fromUtf8(first + "." + last).toLower())
            mailbox.append(unit.unicode() < 0x80 ? char(unit.unicode()) : 'x');
        writer.line((old ? "EMAIL;INTERNET:" : "EMAIL;TYPE=INTERNET;TYPE=HOME:") + mailbox + "@example.com");
        if (writer.chance(30))
            writer.line((old ? "EMAIL;WORK:" : "EMAIL;TYPE=INTERNET;TYPE=WORK:") + mailbox + "@" + "work.example.org");
        if (writer.chance(60)) {
            // The two empty fields come before the street. The street number runs from 1 to 9999
            // and the postal code from 10000 to 99998.
            const QByteArray address = QByteArray(";;") + QByteArray::number(1 + writer.below(9999)) + " " + writer.pick(streets)
                + ";" + writer.pick(cities) + ";" + writer.pick(regions) + ";" + QByteArray::number(10000 + writer.below(89999))
                + ";United States";
            if (old)
                writer.line("ADR;HOME:" + address);
            else
                writer.folded("ADR;TYPE=HOME:" + address);
        }
        if (writer.chance(30))
            writer.line(QByteArray("ORG:") + writer.pick(companies));
        if (writer.chance(15)) {
            const QByteArray note = "Met at the conference in " + QByteArray(writer.pick(cities))
                + "; follow up about the quarterly numbers, the new office lease and the weekend trip with the family.";
            if (old) {
                // A quoted-printable note with soft line breaks.
                const QByteArray encoded = quotedPrintable(note);
                QByteArray lineText = "NOTE;ENCODING=QUOTED-PRINTABLE:";
                for (qsizetype at = 0; at < encoded.size(); at += 60)
                    lineText += encoded.mid(at, 60) + (at + 60 < encoded.size() ? "=\r\n" : "");
                writer.line(lineText);
            } else {
                writer.folded("NOTE:" + note);
            }
        }
        if (writer.chance(3)) {
            const QByteArray photo = writer.base64Photo();
            if (old) {
                // In 2.1 the base64 follows on indented 72-character lines, and a blank line ends
                // it.
                writer.line("PHOTO;ENCODING=BASE64;TYPE=JPEG:");
                for (qsizetype at = 0; at < photo.size(); at += 72)
                    writer.line(" " + photo.mid(at, 72));
                writer.line("");
            } else {
                writer.folded("PHOTO;ENCODING=b;TYPE=JPEG:" + photo);
            }
        }
        if (writer.chance(5))
            writer.line("X-YORBICONTACTID:" + QByteArray::number(card + 1));
        writer.line("END:VCARD");
        // After about 1% of cards the shared number moves to a fresh one.
        if (writer.chance(1))
            sharedNumber = makeNumber(writer).written;
    }
    generated.text = std::move(out);
    return generated;
}

} // namespace yorbi::bench
