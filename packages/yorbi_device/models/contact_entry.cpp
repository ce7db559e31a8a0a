#include "yorbi_device/models/contact_entry.h"

#include "yorbi_device/services/plain_text.h"

#include <QHashFunctions>

#include <algorithm>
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

// A name's place in the display order, worked out once per entry rather than per comparison.
struct DisplayKey
{
    QStringView text;   // the name when it is ASCII (lower-cased while comparing), else its lower case
    quint32 index;
    quint8 rank;
    bool ascii;

    char16_t at(qsizetype position) const
    {
        const char16_t unit = text[position].unicode();
        return ascii && unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
    }
};

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; });
}

bool comesBefore(const DisplayKey &a, const DisplayKey &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    const qsizetype common = std::min(a.text.size(), b.text.size());
    for (qsizetype at = 0; at < common; ++at) {
        const char16_t unitA = a.at(at);
        const char16_t unitB = b.at(at);
        if (unitA != unitB)
            return unitA < unitB;
    }
    if (a.text.size() != b.text.size())
        return a.text.size() < b.text.size();
    return a.index < b.index;
}

} // namespace

void ContactEntry::sortForDisplay(QList<ContactEntry> &entries)
{
    std::vector<DisplayKey> keys;
    keys.reserve(entries.size());
    std::vector<QString> lowered; // the keys of names that are not ASCII point into these
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QString &name = std::as_const(entries)[index].name;
        DisplayKey key{name, quint32(index), quint8(sortRankOf(name)), isAscii(name)};
        if (!key.ascii) {
            lowered.push_back(name.toLower());
            key.text = lowered.back(); // the string's characters stay put when the vector grows
        }
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end(), comesBefore);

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
