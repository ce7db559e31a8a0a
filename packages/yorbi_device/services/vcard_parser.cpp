#include "yorbi_device/services/vcard_parser.h"

#include "yorbi_device/services/plain_text.h"
#include "yorbi_device/services/text_search.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace yorbi {

namespace {

char16_t upperUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? char16_t(unit - 0x20) : unit;
    return QChar::toUpper(unit);
}

// `text` upper-cased equals `upper` (an upper-case ASCII name).
bool isName(QStringView text, QLatin1StringView upper)
{
    if (text.size() != upper.size())
        return false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (upperUnit(text[at].unicode()) != char16_t(upper[at].unicode()))
            return false;
    }
    return true;
}

// Finds "QUOTED-PRINTABLE" in upper-cased text handed over in pieces. The word holds one "Q"
// only, so a mismatch restarts the search at the current character.
class QuotedPrintableMark
{
public:
    bool feed(QStringView text)
    {
        static constexpr QLatin1StringView word("QUOTED-PRINTABLE");
        const char16_t *at = text.utf16();
        const char16_t *const end = at + text.size();
        for (; at < end; ++at) {
            if (m_matched == 0) {
                // Only "q" and "Q" upper-case to "Q": skip to the next (a long base64 photo may come by).
                while (at < end && (*at | 0x20) != u'q')
                    ++at;
                if (at == end)
                    break;
            }
            const char16_t upper = upperUnit(*at);
            if (upper == char16_t(word[m_matched].unicode()))
                ++m_matched;
            else
                m_matched = upper == u'Q' ? 1 : 0;
            if (m_matched == word.size())
                return true;
        }
        return false;
    }

private:
    qsizetype m_matched = 0;
};

bool hasQuotedPrintable(QStringView text)
{
    return QuotedPrintableMark().feed(text);
}

int hexValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

// Writes the UTF-8 bytes of `point` at `out`; the place after them.
char *writeUtf8(char *out, char32_t point)
{
    if (point < 0x80) {
        *out++ = char(point);
    } else if (point < 0x800) {
        *out++ = char(0xC0 | (point >> 6));
        *out++ = char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        *out++ = char(0xE0 | (point >> 12));
        *out++ = char(0x80 | ((point >> 6) & 0x3F));
        *out++ = char(0x80 | (point & 0x3F));
    } else {
        *out++ = char(0xF0 | (point >> 18));
        *out++ = char(0x80 | ((point >> 12) & 0x3F));
        *out++ = char(0x80 | ((point >> 6) & 0x3F));
        *out++ = char(0x80 | (point & 0x3F));
    }
    return out;
}

// "=XX" gives the byte XX; every other character its own UTF-8 bytes; the bytes read as UTF-8.
QString decodeQuotedPrintable(QStringView value, QByteArray &bytes)
{
    const qsizetype size = value.size();
    bytes.resize(size * 3); // no unit gives more than three bytes, nor a pair of them more than four
    char *out = bytes.data();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t unit = value[at].unicode();
        if (unit == u'=' && at + 2 < size) {
            const int high = hexValue(value[at + 1].unicode());
            const int low = hexValue(value[at + 2].unicode());
            if (high >= 0 && low >= 0) {
                *out++ = char(high * 16 + low);
                at += 2;
                continue;
            }
        }
        if (QChar::isHighSurrogate(unit) && at + 1 < size && value[at + 1].isLowSurrogate()) {
            out = writeUtf8(out, QChar::surrogateToUcs4(unit, value[at + 1].unicode()));
            ++at;
        } else if (QChar::isSurrogate(unit)) {
            out = writeUtf8(out, QChar::ReplacementCharacter);
        } else {
            out = writeUtf8(out, unit);
        }
    }
    return QString::fromUtf8(bytes.constData(), out - bytes.constData());
}

// A backslash and the character after it become that character ("\n" and "\N" a line feed);
// a backslash before a line terminator or at the very end stays.
QString unescape(QStringView text)
{
    if (std::find(text.begin(), text.end(), u'\\') == text.end())
        return text.toString();
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const QChar unit = text[at];
        if (unit == u'\\' && at + 1 < size && text[at + 1] != u'\n' && text[at + 1] != u'\r') {
            const QChar next = text[++at];
            result.append(next == u'n' || next == u'N' ? QChar(u'\n') : next);
        } else {
            result.append(unit);
        }
    }
    result.squeeze();
    return result;
}

// The structured name "family;given;additional;prefix;suffix" as one name in reading order.
QString structuredName(QStringView value)
{
    QStringList components;
    qsizetype start = 0;
    for (qsizetype at = 0; at < value.size(); ++at) {
        if (value[at] == u'\\' && at + 1 < value.size()) {
            ++at;
        } else if (value[at] == u';') {
            components.append(trimmed(unescape(value.sliced(start, at - start))));
            start = at + 1;
        }
    }
    components.append(trimmed(unescape(value.sliced(start))));
    while (components.size() < 5)
        components.append(QString());
    QString name;
    for (const int part : {3, 1, 2, 0, 4}) {
        if (components[part].isEmpty())
            continue;
        if (!name.isEmpty())
            name.append(u' ');
        name.append(components[part]);
    }
    name.squeeze();
    return name;
}

// The heads of property lines are short: a plain loop beats a library call on them.
qsizetype indexOfUnit(QStringView text, char16_t unit)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].unicode() == unit)
            return at;
    }
    return -1;
}

qsizetype lastIndexOfUnit(QStringView text, char16_t unit)
{
    for (qsizetype at = text.size() - 1; at >= 0; --at) {
        if (text[at].unicode() == unit)
            return at;
    }
    return -1;
}

enum class Property { Begin, End, FormattedName, Name, Telephone, ContactId, Frequency, Impp, Other };

Property propertyOf(QStringView name)
{
    struct Known
    {
        QLatin1StringView name;
        Property property;
    };
    static constexpr Known known[] = {
        {QLatin1StringView("BEGIN"), Property::Begin},
        {QLatin1StringView("END"), Property::End},
        {QLatin1StringView("FN"), Property::FormattedName},
        {QLatin1StringView("N"), Property::Name},
        {QLatin1StringView("TEL"), Property::Telephone},
        {QLatin1StringView("X-YORBICONTACTID"), Property::ContactId},
        {QLatin1StringView("X-CALDERWISPFREQUENCY"), Property::Frequency},
        {QLatin1StringView("IMPP"), Property::Impp},
    };
    for (const Known &entry : known) {
        if (isName(name, entry.name))
            return entry.property;
    }
    return Property::Other;
}

std::optional<qint64> positiveInteger(QStringView text)
{
    const std::optional<qint64> value = parseInteger(trimmedView(text));
    return value && *value >= 1 ? value : std::nullopt;
}

struct OpenCard
{
    QVarLengthArray<QString, 8> numbers; // copied to a list of their exact size when the card closes
    std::optional<QString> formattedName;
    // Whether an N value was seen: the reader keeps the last one as written, and decodes it and
    // takes it apart only when no FN names the card.
    bool hasStructuredValue = false;
    bool structuredQuotedPrintable = false;
    std::optional<qint64> contactId;
    qint64 frequency = 0;
};

} // namespace

// Turns physical lines into logical lines and logical lines into cards. Text arrives in pieces;
// a piece ends where a logical line ends.
class CardReader
{
public:
    void feed(QStringView piece)
    {
        if (!m_begun) {
            m_begun = true;
            if (piece.startsWith(QChar(0xFEFF))) // a byte-order mark would otherwise spoil the first BEGIN
                piece = piece.sliced(1);
        }
        const qsizetype end = piece.size();
        qsizetype at = 0;
        while (at < end) {
            const qsizetype lineEnd = findLineBreak(piece, at);
            addPhysicalLine(piece.sliced(at, lineEnd - at));
            at = lineEnd;
            if (at < end)
                at += (piece[at] == u'\r' && at + 1 < end && piece[at + 1] == u'\n') ? 2 : 1;
        }
        endLogicalLine();
    }

    QList<VCardContact> finish()
    {
        endLogicalLine();
        return std::move(m_cards); // a card still open has no END and is dropped
    }

private:
    void addPhysicalLine(QStringView line)
    {
        if (m_anyLine && !line.isEmpty() && (line[0] == u' ' || line[0] == u'\t')) {
            append(line.sliced(1));
            return;
        }
        if (m_anyLine && m_lastUnit == u'=' && lineHasQuotedPrintable()) {
            dropLastUnit(); // a soft line break
            append(line);
            return;
        }
        endLogicalLine();
        m_anyLine = true;
        append(line);
    }

    void append(QStringView segment)
    {
        if (segment.isEmpty())
            return;
        m_segments.push_back(segment);
        m_lastUnit = segment.back().unicode();
    }

    void dropLastUnit()
    {
        if (m_segments.empty())
            return;
        QStringView &last = m_segments.back();
        last.chop(1);
        if (last.isEmpty())
            m_segments.pop_back();
        m_lastUnit = m_segments.empty() ? 0 : m_segments.back().back().unicode();
    }

    // Once found the mark stays: taking away a final "=" or appending text cannot remove it. When
    // it is not found the logical line ends, so no line is searched twice.
    bool lineHasQuotedPrintable()
    {
        if (!m_lineQuotedPrintable) {
            QuotedPrintableMark mark;
            for (const QStringView segment : m_segments) {
                if (mark.feed(segment)) {
                    m_lineQuotedPrintable = true;
                    break;
                }
            }
        }
        return m_lineQuotedPrintable;
    }

    // The logical line in one view; joined into a buffer only when it was folded.
    QStringView joined(std::size_t first, qsizetype skip, QString &buffer) const
    {
        if (first + 1 == m_segments.size())
            return m_segments[first].sliced(skip);
        buffer.clear();
        buffer.append(m_segments[first].sliced(skip));
        for (std::size_t at = first + 1; at < m_segments.size(); ++at)
            buffer.append(m_segments[at]);
        return buffer;
    }

    void endLogicalLine()
    {
        if (!m_segments.empty())
            takeLine();
        m_segments.clear();
        m_lastUnit = 0;
        m_lineQuotedPrintable = false;
    }

    void takeLine()
    {
        // The first ":" may sit in a folded continuation.
        std::size_t colonSegment = 0;
        qsizetype colonAt = -1;
        for (; colonSegment < m_segments.size(); ++colonSegment) {
            colonAt = indexOfUnit(m_segments[colonSegment], u':');
            if (colonAt >= 0)
                break;
        }
        if (colonAt < 0 || (colonSegment == 0 && colonAt == 0))
            return;

        QStringView head;
        if (colonSegment == 0) {
            head = m_segments[0].first(colonAt);
        } else {
            m_head.clear();
            for (std::size_t at = 0; at < colonSegment; ++at)
                m_head.append(m_segments[at]);
            m_head.append(m_segments[colonSegment].first(colonAt));
            head = m_head;
        }
        const qsizetype semicolon = indexOfUnit(head, u';');
        QStringView name = semicolon < 0 ? head : head.first(semicolon);
        const QStringView parameters = semicolon < 0 ? QStringView() : head.sliced(semicolon + 1);
        if (const qsizetype dot = lastIndexOfUnit(name, u'.'); dot >= 0)
            name = name.sliced(dot + 1); // a group prefix such as "item1."

        const Property property = propertyOf(name);
        if (property == Property::Other || (property != Property::Begin && !m_open))
            return;

        // The value: after the colon, up to the end of the last segment.
        QStringView value;
        if (colonAt + 1 == m_segments[colonSegment].size() && colonSegment + 1 < m_segments.size())
            value = joined(colonSegment + 1, 0, m_value);
        else
            value = joined(colonSegment, colonAt + 1, m_value);
        take(property, hasQuotedPrintable(parameters), value);
    }

    QString decoded(bool quotedPrintable, QStringView value)
    {
        if (!quotedPrintable)
            return unescape(value);
        const QString text = decodeQuotedPrintable(value, m_bytes);
        return text.contains(u'\\') ? unescape(text) : text; // shared when nothing is escaped
    }

    void take(Property property, bool quotedPrintable, QStringView value)
    {
        switch (property) {
        case Property::Begin:
            if (isName(trimmedView(value), QLatin1StringView("VCARD")))
                m_open.emplace(); // an open card without END is discarded
            return;
        case Property::End:
            closeCard();
            return;
        case Property::FormattedName:
            m_open->formattedName = decoded(quotedPrintable, value);
            return;
        case Property::Name:
            m_structuredValue.resize(0); // keeps the room of the cards before
            m_structuredValue.append(value);
            m_open->hasStructuredValue = true;
            m_open->structuredQuotedPrintable = quotedPrintable;
            return;
        case Property::Telephone: {
            QString number = decoded(quotedPrintable, value);
            if (number.startsWith(QLatin1StringView("tel:"), Qt::CaseInsensitive)) {
                const QStringView uri = QStringView(number).sliced(4);
                const qsizetype semicolon = uri.indexOf(u';'); // URI parameters such as an extension
                number = (semicolon < 0 ? uri : uri.first(semicolon)).toString();
            }
            if (!number.isEmpty())
                m_open->numbers.append(std::move(number));
            return;
        }
        case Property::ContactId:
            m_open->contactId = positiveInteger(decoded(quotedPrintable, value));
            return;
        case Property::Frequency:
            m_open->frequency = positiveInteger(decoded(quotedPrintable, value)).value_or(0);
            return;
        case Property::Impp: {
            static constexpr QLatin1StringView marker("yorbicontactid:");
            const QString address = decoded(quotedPrintable, value);
            if (address.startsWith(marker, Qt::CaseInsensitive))
                m_open->contactId = positiveInteger(QStringView(address).sliced(marker.size()));
            return;
        }
        case Property::Other:
            return;
        }
    }

    void closeCard()
    {
        OpenCard card = std::move(*m_open);
        m_open.reset();
        QString name;
        if (card.formattedName)
            name = trimmed(*card.formattedName);
        if (name.isEmpty() && card.hasStructuredValue) {
            name = trimmed(structuredName(card.structuredQuotedPrintable ? decodeQuotedPrintable(m_structuredValue, m_bytes)
                                                                          : m_structuredValue));
        }
        name = wellFormed(name);
        if (card.numbers.isEmpty() && name.isEmpty())
            return;
        QStringList numbers(std::make_move_iterator(card.numbers.begin()), std::make_move_iterator(card.numbers.end()));
        m_cards.append(VCardContact{std::move(name), std::move(numbers), card.contactId, card.frequency});
    }

    QList<VCardContact> m_cards;
    std::optional<OpenCard> m_open;
    std::vector<QStringView> m_segments; // the logical line being gathered, without empty pieces
    char16_t m_lastUnit = 0;
    bool m_lineQuotedPrintable = false;
    bool m_anyLine = false;
    bool m_begun = false;
    QString m_head;
    QString m_value;
    QString m_structuredValue;
    QByteArray m_bytes;
};

namespace {

// The last place in `text`, at or after `from`, where it may be cut between two logical lines:
// after a line feed, before a line that does not begin with a blank or tab, and where the last
// character before the trailing blanks and line breaks is no "=" (it might be a quoted-printable
// soft break); -1 when there is none. Whether a place may be cut depends only on what comes
// before it and on the character at it.
qsizetype lastSafeCut(QByteArrayView text, qsizetype from)
{
    const auto isBlank = [](char unit) { return unit == '\n' || unit == '\r' || unit == ' ' || unit == '\t'; };
    for (qsizetype at = text.size() - 1; at >= qMax<qsizetype>(from, 1); --at) {
        if (text[at - 1] != '\n' || text[at] == ' ' || text[at] == '\t')
            continue;
        qsizetype back = at - 1;
        while (back >= 0 && isBlank(text[back]))
            --back;
        if (back < 0 || text[back] != '=')
            return at;
    }
    return -1;
}

} // namespace

QString VCardContact::toString() const
{
    return QStringLiteral("VCardContact(") + name + QStringLiteral(", ") + QString::number(numbers.size())
        + QStringLiteral(" phones)");
}

QList<VCardContact> VCardParser::parse(QStringView text) const
{
    CardReader reader;
    reader.feed(text);
    return reader.finish();
}

QList<VCardContact> VCardParser::parseUtf8(QByteArrayView text, qsizetype pieceBytes) const
{
    VCardUtf8Reader reader = utf8Reader(pieceBytes);
    for (qsizetype at = 0; at < text.size(); at += pieceBytes)
        reader.append(text.sliced(at, qMin(pieceBytes, text.size() - at)));
    return reader.finish().value_or(QList<VCardContact>());
}

VCardUtf8Reader VCardParser::utf8Reader(qsizetype pieceBytes) const
{
    return VCardUtf8Reader(pieceBytes);
}

VCardUtf8Reader::VCardUtf8Reader(qsizetype pieceBytes)
    : m_reader(std::make_unique<CardReader>()), m_pieceBytes(qMax<qsizetype>(pieceBytes, 1))
{
}

VCardUtf8Reader::VCardUtf8Reader(VCardUtf8Reader &&) noexcept = default;
VCardUtf8Reader::~VCardUtf8Reader() = default;

bool VCardUtf8Reader::append(QByteArrayView bytes)
{
    if (!m_valid)
        return false;
    m_pending.append(bytes);
    if (m_pending.size() < m_pieceBytes)
        return true;
    const qsizetype cut = lastSafeCut(m_pending, m_checked);
    m_checked = m_pending.size();
    if (cut < 0)
        return true; // a long logical line: read it once it ends
    if (!read(cut))
        return false;
    m_pending.remove(0, cut);
    m_checked = m_pending.size();
    return true;
}

std::optional<QList<VCardContact>> VCardUtf8Reader::finish()
{
    if (!m_valid || !read(m_pending.size()))
        return std::nullopt;
    m_pending.clear();
    return m_reader->finish();
}

// Reads the pending bytes before `end`, which ends a logical line or the text, so that the piece
// reads exactly as it would within the whole text.
bool VCardUtf8Reader::read(qsizetype end)
{
    const QByteArrayView piece = QByteArrayView(m_pending).first(end);
    if (!piece.isValidUtf8()) {
        m_valid = false;
        return false;
    }
    if (piece.isEmpty())
        return true;
    // Stateless, and a mark at the start of a piece is kept, so a piece decodes as within the whole.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    if (m_decoded.size() < piece.size())
        m_decoded.resize(piece.size()); // UTF-8 never takes fewer bytes than UTF-16 units
    const QChar *decodedEnd = decoder.appendToBuffer(m_decoded.data(), piece);
    m_reader->feed(QStringView(m_decoded.constData(), decodedEnd));
    return true;
}

const VCardParser &VCardParser::shared()
{
    static const VCardParser parser;
    return parser;
}

} // namespace yorbi
