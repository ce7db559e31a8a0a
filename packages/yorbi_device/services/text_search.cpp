/*
 * Substring and line-break search over UTF-16 and byte text. With SSE2, the shared find template
 * filters candidate starts: it compares a block of starts with the needle's first unit and the
 * block a needle's length on with its last unit, then confirms with memcmp. A scalar loop covers
 * what is left and machines without SSE2.
 */
#include "yorbi_device/services/text_search.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define YORBI_TEXT_SEARCH_SSE2 1
#endif

namespace yorbi {

namespace {

template<typename Unit>
bool sameFrom(const Unit *at, const Unit *needle, qsizetype size)
{
    return std::memcmp(at, needle, std::size_t(size) * sizeof(Unit)) == 0;
}

template<typename Unit>
qsizetype find(const Unit *text, qsizetype textSize, const Unit *needle, qsizetype needleSize, qsizetype from)
{
    // A needle longer than the text makes lastStart negative, so both loops skip and -1 results.
    const qsizetype lastStart = textSize - needleSize;
    qsizetype at = from < 0 ? 0 : from;
#ifdef YORBI_TEXT_SEARCH_SSE2
    constexpr qsizetype lanes = 16 / sizeof(Unit);
    const __m128i first = sizeof(Unit) == 1 ? _mm_set1_epi8(char(needle[0])) : _mm_set1_epi16(short(needle[0]));
    const __m128i last = sizeof(Unit) == 1 ? _mm_set1_epi8(char(needle[needleSize - 1])) : _mm_set1_epi16(short(needle[needleSize - 1]));
    // Every lane in the block is a valid start, so the ends load reaches at most lastStart +
    // needleSize - 1 = textSize - 1.
    for (; at + lanes - 1 <= lastStart; at += lanes) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + needleSize - 1));
        const __m128i both = sizeof(Unit) == 1 ? _mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))
                                               : _mm_and_si128(_mm_cmpeq_epi16(starts, first), _mm_cmpeq_epi16(ends, last));
        unsigned mask = unsigned(_mm_movemask_epi8(both));
        while (mask) {
            // movemask gives one bit per byte, so a 16-bit lane owns two bits; for char16_t, bit 6
            // means lane 3.
            const qsizetype lane = std::countr_zero(mask) / qsizetype(sizeof(Unit));
            if (sameFrom(text + at + lane, needle, needleSize))
                return at + lane;
            // Clears this candidate's bits so that the next lowest lane is tried: the lowest bit
            // for bytes, both bits of the lane for char16_t.
            mask &= sizeof(Unit) == 1 ? mask - 1 : ~(3u << (lane * 2));
        }
    }
#endif
    // Goes on from wherever the blocks stopped, one start at a time.
    for (; at <= lastStart; ++at) {
        if (text[at] == needle[0] && sameFrom(text + at, needle, needleSize))
            return at;
    }
    return -1;
}

} // namespace

qsizetype findLineBreak(QStringView text, qsizetype from)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = from;
#ifdef YORBI_TEXT_SEARCH_SSE2
    const __m128i feed = _mm_set1_epi16(short(u'\n'));
    const __m128i carriageReturn = _mm_set1_epi16(short(u'\r'));
    for (; at + 8 <= size; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(block, feed), _mm_cmpeq_epi16(block, carriageReturn))));
        // Each char16_t takes two mask bits, so half the lowest set bit's position is its index.
        if (mask)
            return at + std::countr_zero(mask) / 2;
    }
#endif
    while (at < size && units[at] != u'\n' && units[at] != u'\r')
        ++at;
    return at;
}

qsizetype findText(QStringView text, QStringView needle, qsizetype from)
{
    return find(text.utf16(), text.size(), needle.utf16(), needle.size(), from);
}

qsizetype findBytes(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (needle.size() < 4 || from >= text.size())
        return find(text.data(), text.size(), needle.data(), needle.size(), from);
    // From four bytes on, the C library's search skips further than the first-and-last test.
    const void *found = memmem(text.data() + from, std::size_t(text.size() - from), needle.data(), std::size_t(needle.size()));
    return found ? static_cast<const char *>(found) - text.data() : -1;
}

} // namespace yorbi
