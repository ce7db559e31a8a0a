#pragma once

namespace yorbi {

// The Material Icons code points of the stores and their pages, beside the kit's MaterialGlyph.
namespace StoreGlyph {
constexpr char32_t smartphone = 0xE32C;
constexpr char32_t phoneAndroid = 0xE324;
constexpr char32_t simCard = 0xE32B;
constexpr char32_t cloud = 0xE2BD;
constexpr char32_t cloudDone = 0xE2BF;
constexpr char32_t cloudUpload = 0xE2C3;
constexpr char32_t history = 0xE889;
constexpr char32_t backup = 0xE864;
constexpr char32_t compareArrows = 0xE915;
constexpr char32_t refresh = 0xE5D5;
constexpr char32_t deleteOutline = 0xE92E;
constexpr char32_t deleteForever = 0xE92B;
constexpr char32_t copy = 0xE14D;
constexpr char32_t storage = 0xE1DB;
} // namespace StoreGlyph

} // namespace yorbi
