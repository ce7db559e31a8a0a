#include "core/utf8.h"

#include <array>

namespace yorbi {

namespace {

// A range of lead bytes, the length of their sequences and the range their second byte must fall
// in (RFC 3629, section 4); every later byte falls in 80..BF.
struct LeadBytes
{
    unsigned char first, last;
    size_t length;
    unsigned char low, high;
};

constexpr std::array<LeadBytes, 8> leads{{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

} // namespace

size_t utf8SequenceLength(const unsigned char *at, const unsigned char *end)
{
    if (*at < 0x80)
        return 1;
    for (const LeadBytes &lead : leads) {
        if (*at < lead.first || *at > lead.last)
            continue;
        if (size_t(end - at) < lead.length || at[1] < lead.low || at[1] > lead.high)
            return 0;
        for (size_t k = 2; k < lead.length; ++k) {
            if (at[k] < 0x80 || at[k] > 0xBF)
                return 0;
        }
        return lead.length;
    }
    return 0;
}

bool isUtf8(std::string_view text)
{
    const auto *at = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = at + text.size();
    while (at < end) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const size_t length = utf8SequenceLength(at, end);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace yorbi
