/*
 * Orders contacts for display, ranks names and builds initials. Sorting takes a permutation from
 * displayOrder and applies it in place. The rank puts plain names before names starting with a
 * digit, and those before names that are only a number or empty. Initials come from a name's first
 * and last whitespace-separated words.
 */
#include "yorbi_device/models/contact_entry.h"

#include "yorbi_device/models/display_order.h"
#include "yorbi_device/services/plain_text.h"

#include <QHashFunctions>

#include <algorithm>
#include <vector>

namespace yorbi {

namespace {

// Punctuation allowed inside a written phone number.
bool isNumberPunctuation(char16_t unit)
{
    switch (unit) {
    case u'(': case u')': case u'+': case u'-': case u'.': case u',': case u'/':
        return true;
    default:
        return false;
    }
}

// True when every unit is a digit, whitespace or number punctuation and at least one digit
// appears: "(555) 012-3456" is true, "--" is false.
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
    // Takes both units of a surrogate pair, so a character outside the basic plane is not split.
    const qsizetype length = word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
    return word.first(length).toString().toUpper();
}

} // namespace

void ContactEntry::sortForDisplay(QList<ContactEntry> &entries)
{
    std::vector<QStringView> names;
    names.reserve(entries.size());
    for (const ContactEntry &entry : std::as_const(entries))
        names.push_back(entry.name);
    std::vector<quint32> order = displayOrder(names);

    // Entry order[i] goes to place i: followed cycle by cycle, so no second list is needed.
    for (qsizetype start = 0; start < qsizetype(order.size()); ++start) {
        if (order[start] == quint32(start))
            continue;
        ContactEntry moving = std::move(entries[start]);
        qsizetype place = start;
        while (order[place] != quint32(start)) {
            const qsizetype from = order[place];
            entries[place] = std::move(entries[from]);
            order[place] = quint32(place);
            place = from;
        }
        entries[place] = std::move(moving);
        order[place] = quint32(place);
    }
}

int ContactEntry::sortRankOf(QStringView name)
{
    // "Ann" ranks 0, "3M" ranks 1, and "555-1234", "" or all-blank names rank 2.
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
    // Walks the whitespace-separated words, keeping the first and the latest, which ends as the
    // last.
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
    // Equal data pointers mean a single word: "Ann" gives "A", "Ann Lee" gives "AL", and a blank
    // name gives "?".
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
    // Same rank: lower-cased names compared, so case alone does not order them.
    return a.name.toLower().compare(b.name.toLower());
}

QString ContactEntry::toString() const
{
    return QStringLiteral("ContactEntry(") + name + QStringLiteral(", ") + QString::number(numbers.size())
        + QStringLiteral(" numbers)");
}

size_t qHash(const ContactEntry &entry, size_t seed)
{
    // Combines the id, the name and every number in order, so entries equal in these three fields
    // hash alike.
    return qHashMulti(seed, entry.id, entry.name, qHashRange(entry.numbers.cbegin(), entry.numbers.cend()));
}

} // namespace yorbi
