/*
 * Sizes and grows the probe table behind KeyPlaces. Slot counts are powers of two, so a mask
 * replaces a modulo. Growing doubles the table and re-places each used slot by its stored hash,
 * with no key reads.
 */
#include "yorbi_device/services/key_places.h"

#include <algorithm>
#include <bit>

namespace yorbi {

namespace {

// At most half the slots in use: probes stay short.
std::size_t slotsFor(qsizetype keys)
{
    // Five keys: max(8, 10) = 10, rounded up to 16.
    return std::bit_ceil(std::max<std::size_t>(8, 2 * std::size_t(keys)));
}

} // namespace

KeyPlaces::KeyPlaces(qsizetype keys)
    : m_slots(slotsFor(keys)), m_mask(m_slots.size() - 1)
{
}

quint32 KeyPlaces::hashOf(QStringView key)
{
    const size_t hash = qHash(key, QHashSeed::globalSeed());
    return quint32(hash ^ (quint64(hash) >> 32));
}

std::size_t KeyPlaces::freeSlotFor(quint32 hash) const
{
    std::size_t at = hash & m_mask;
    while (m_slots[at].place.entry != noEntry)
        at = (at + 1) & m_mask;
    return at;
}

void KeyPlaces::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.place.entry != noEntry)
            m_slots[freeSlotFor(slot.hash)] = slot;
    }
}

} // namespace yorbi
