#pragma once

#include "core/json.h"

#include <optional>
#include <string_view>

namespace yorbi::json {

// Reads UTF-8 JSON text into exactly the value nlohmann's parse builds from it (number types,
// key order, the later of repeated keys), and fails wherever that parse fails; faster because it
// builds every container once at its final size.
std::optional<Json> read(std::string_view text);

} // namespace yorbi::json
