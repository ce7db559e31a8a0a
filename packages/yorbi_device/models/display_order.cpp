#include "yorbi_device/models/display_order.h"

#include "yorbi_device/models/contact_entry.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace yorbi {

namespace {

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

// `scratch` keeps its room from one name to the next: lowering a string no one else holds
// changes it in place, so most names need no new string.
void appendLowered(std::vector<char16_t> &text, QStringView name, QString &scratch)
{
    if (isAscii(name)) {
        for (const QChar unit : name) {
            const char16_t code = unit.unicode();
            text.push_back(code >= u'A' && code <= u'Z' ? char16_t(code + 0x20) : code);
        }
        return;
    }
    scratch.resize(0);
    scratch.append(name);
    scratch = std::move(scratch).toLower();
    text.insert(text.end(), scratch.utf16(), scratch.utf16() + scratch.size());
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

std::vector<quint32> displayOrder(std::span<const QStringView> names)
{
    std::vector<char16_t> lowered;
    std::size_t units = 0;
    for (const QStringView name : names)
        units += std::size_t(name.size());
    lowered.reserve(units);
    std::vector<DisplayKey> keys;
    keys.reserve(names.size());
    QString scratch;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto start = quint32(lowered.size());
        appendLowered(lowered, names[index], scratch);
        const auto size = quint32(lowered.size() - start);
        keys.push_back(DisplayKey{0, 0, start, size, quint32(index), quint8(ContactEntry::sortRankOf(names[index]))});
    }
    for (DisplayKey &key : keys) { // the text no longer moves
        key.prefix = prefixOf(lowered.data() + key.start, key.size, 0);
        key.prefixMore = prefixOf(lowered.data() + key.start, key.size, 4);
    }
    std::sort(keys.begin(), keys.end(), DisplayOrder(lowered));
    std::vector<quint32> order;
    order.reserve(keys.size());
    for (const DisplayKey &key : keys)
        order.push_back(key.index);
    return order;
}

} // namespace yorbi
