#include "yorbi_device/models/contact_entry.h"

#include "yorbi_device/services/plain_text.h"

#include <QHashFunctions>

#include <algorithm>
#include <string_view>
#include <vector>

namespace yorbi {

namespace {

bool isNumberPunctuation(char16_t unit)
{
    switch (unit) {
    case u'(': case u')': case u'+': case u'-': case u'.': case u',': case u'/':
        return true;
    default:
        return false;
    }
}

bool isJustANumber(QStringView name)
{
    bool anyDigit = false;
    for (const QChar unit : name) {
        if (isAsciiDigit(unit.unicode()))
            anyDigit = true;
        else if (!isWhiteSpace(unit.unicode()) && !isNumberPunctuation(unit.unicode()))
            return false;
    }
    return anyDigit;
}

// The first code point of `word`, upper-cased.
QString firstLetterUpper(QStringView word)
{
    const qsizetype length = word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
    return word.first(length).toString().toUpper();
}

// A name's place in the display order, worked out once per entry rather than per comparison. The
// lower-case names sit one after another in one text, and their first eight units also in the
// key: most comparisons end there, without reaching into memory all over the heap.
struct DisplayKey
{
    // The lower-case name's units 0 to 3 and 4 to 7, the first in the highest bits; 0 past its end.
    quint64 prefix;
    quint64 prefixMore;
    quint32 start;  // where the lower-case name begins in the text
    quint32 size;
    quint32 index;
    quint8 rank;
};

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; });
}

void appendLowered(std::vector<char16_t> &text, QStringView name)
{
    if (isAscii(name)) {
        for (const QChar unit : name) {
            const char16_t code = unit.unicode();
            text.push_back(code >= u'A' && code <= u'Z' ? char16_t(code + 0x20) : code);
        }
        return;
    }
    const QString lowered = name.toString().toLower();
    text.insert(text.end(), lowered.utf16(), lowered.utf16() + lowered.size());
}

quint64 prefixOf(const char16_t *lowered, quint32 size, quint32 from)
{
    quint64 prefix = 0;
    for (quint32 at = from; at < from + 4; ++at)
        prefix = (prefix << 16) | (at < size ? lowered[at] : 0);
    return prefix;
}

class DisplayOrder
{
public:
    explicit DisplayOrder(const std::vector<char16_t> &text)
        : m_text(text.data()) {}

    bool operator()(const DisplayKey &a, const DisplayKey &b) const
    {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (a.prefixMore != b.prefixMore)
            return a.prefixMore < b.prefixMore;
        const int order = std::u16string_view(m_text + a.start, a.size).compare(std::u16string_view(m_text + b.start, b.size));
        if (order != 0)
            return order < 0;
        return a.index < b.index;
    }

private:
    const char16_t *m_text;
};

} // namespace

void ContactEntry::sortForDisplay(QList<ContactEntry> &entries)
{
    std::vector<char16_t> lowered;
    qsizetype units = 0;
    for (const ContactEntry &entry : std::as_const(entries))
        units += entry.name.size();
    lowered.reserve(std::size_t(units));
    std::vector<DisplayKey> keys;
    keys.reserve(entries.size());
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QString &name = std::as_const(entries)[index].name;
        const auto start = quint32(lowered.size());
        appendLowered(lowered, name);
        const auto size = quint32(lowered.size() - start);
        keys.push_back(DisplayKey{0, 0, start, size, quint32(index), quint8(sortRankOf(name))});
    }
    for (DisplayKey &key : keys) { // the text no longer moves
        key.prefix = prefixOf(lowered.data() + key.start, key.size, 0);
        key.prefixMore = prefixOf(lowered.data() + key.start, key.size, 4);
    }
    std::sort(keys.begin(), keys.end(), DisplayOrder(lowered));

    // Entry keys[i].index goes to place i: followed cycle by cycle, so no second list is needed.
    for (qsizetype start = 0; start < qsizetype(keys.size()); ++start) {
        if (keys[start].index == quint32(start))
            continue;
        ContactEntry moving = std::move(entries[start]);
        qsizetype place = start;
        while (keys[place].index != quint32(start)) {
            const qsizetype from = keys[place].index;
            entries[place] = std::move(entries[from]);
            keys[place].index = quint32(place);
            place = from;
        }
        entries[place] = std::move(moving);
        keys[place].index = quint32(place);
    }
}

int ContactEntry::sortRankOf(QStringView name)
{
    const QStringView kept = trimmedView(name);
    if (kept.isEmpty() || isJustANumber(kept))
        return 2;
    return isAsciiDigit(kept[0].unicode()) ? 1 : 0;
}

QString ContactEntry::initials() const
{
    const QStringView kept = trimmedView(name);
    QStringView first;
    QStringView last;
    qsizetype at = 0;
    while (at < kept.size()) {
        while (at < kept.size() && isWhiteSpace(kept[at].unicode()))
            ++at;
        const qsizetype start = at;
        while (at < kept.size() && !isWhiteSpace(kept[at].unicode()))
            ++at;
        if (at > start) {
            last = kept.sliced(start, at - start);
            if (first.isEmpty())
                first = last;
        }
    }
    if (first.isEmpty())
        return QStringLiteral("?");
    if (first.data() == last.data())
        return firstLetterUpper(first);
    return firstLetterUpper(first) + firstLetterUpper(last);
}

int ContactEntry::compareForDisplay(const ContactEntry &a, const ContactEntry &b)
{
    const int rankA = a.sortRank();
    const int rankB = b.sortRank();
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    return a.name.toLower().compare(b.name.toLower());
}

QString ContactEntry::toString() const
{
    return QStringLiteral("ContactEntry(") + name + QStringLiteral(", ") + QString::number(numbers.size())
        + QStringLiteral(" numbers)");
}

size_t qHash(const ContactEntry &entry, size_t seed)
{
    return qHashMulti(seed, entry.id, entry.name, qHashRange(entry.numbers.cbegin(), entry.numbers.cend()));
}

} // namespace yorbi
