#pragma once

#include <cstddef>
#include <string_view>

namespace yorbi {

// The length of the well-formed UTF-8 sequence that starts at `at` (RFC 3629: no overlong form,
// no surrogate, nothing past U+10FFFF), or 0 when the bytes before `end` are not one.
size_t utf8SequenceLength(const unsigned char *at, const unsigned char *end);

// Whether all of `text` is well-formed UTF-8.
bool isUtf8(std::string_view text);

} // namespace yorbi
