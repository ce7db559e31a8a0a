#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <limits>
#include <utility>
#include <vector>

namespace yorbi {

// Where string keys kept elsewhere are: an open-addressing table of each key's hash and where it
// lives (an entry, and an item in that entry), with no copy of the key. The caller reads a key
// back through `keyAt(place)`, a function given with every call.
class KeyPlaces
{
public:
    struct Place
    {
        quint32 entry = 0;
        quint32 item = 0;
    };

    // Room for `keys` keys without growing.
    explicit KeyPlaces(qsizetype keys = 0);

    // The keys stored.
    qsizetype size() const { return m_size; }

    template<typename KeyAt>
    const Place *find(QStringView key, const KeyAt &keyAt) const
    {
        const quint32 hash = hashOf(key);
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            const Slot &slot = m_slots[at];
            if (slot.place.entry == noEntry)
                return nullptr;
            if (slot.hash == hash && keyAt(slot.place) == key)
                return &slot.place;
        }
    }

    // The place stored for `key`, and false; else `place`, stored now, and true.
    template<typename KeyAt>
    std::pair<Place *, bool> insert(QStringView key, Place place, const KeyAt &keyAt)
    {
        const quint32 hash = hashOf(key);
        std::size_t at = hash & m_mask;
        for (;; at = (at + 1) & m_mask) {
            Slot &slot = m_slots[at];
            if (slot.place.entry == noEntry)
                break;
            if (slot.hash == hash && keyAt(slot.place) == key)
                return {&slot.place, false};
        }
        if (2 * std::size_t(m_size + 1) > m_slots.size()) {
            grow();
            at = freeSlotFor(hash);
        }
        m_slots[at] = Slot{hash, place};
        ++m_size;
        return {&m_slots[at].place, true};
    }

private:
    static constexpr quint32 noEntry = std::numeric_limits<quint32>::max();

    struct Slot
    {
        quint32 hash = 0;
        Place place{noEntry, 0};
    };

    static quint32 hashOf(QStringView key);
    std::size_t freeSlotFor(quint32 hash) const;
    void grow();

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    qsizetype m_size = 0;
};

} // namespace yorbi
