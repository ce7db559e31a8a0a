#pragma once

#include <string>
#include <string_view>

namespace yorbi {

// Appends the JSON string of `text` with the bytes json::dump writes for it, bytes that are not
// UTF-8 replaced as it replaces them. The upload body is written with it in one pass: the general
// serialiser takes most of the time of a 10,000-contact body otherwise.
void appendJsonText(std::string &out, std::string_view text);

} // namespace yorbi
