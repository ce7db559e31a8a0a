/*
 * Writes the JSON string literal for a byte string. Valid UTF-8 is copied through in runs, and
 * only the quote, the backslash and bytes below 0x20 are escaped. Text that is not valid UTF-8
 * goes through the general Json serialiser instead, which replaces the bad bytes.
 */
#include "yorbi_contact_stores/services/compact_json_writer.h"

#include "core/json.h"
#include "core/utf8.h"

namespace yorbi {

namespace {

void appendEscaped(std::string &out, unsigned char byte)
{
    switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: {
        static constexpr char hex[] = "0123456789abcdef";
        const char unit[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
        out.append(unit, sizeof unit);
    }
    }
}

} // namespace

void appendJsonText(std::string &out, std::string_view text)
{
    if (!isUtf8(text)) {
        // No indent and no ASCII escaping, so the output matches what the loop below writes for
        // valid text.
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    size_t plainFrom = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Bytes of 0x80 and above stay in the run, because valid UTF-8 needs no escaping.
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        // The pending plain run is flushed before the escape, and the next run starts after this
        // byte.
        out.append(text, plainFrom, at - plainFrom);
        plainFrom = at + 1;
        appendEscaped(out, byte);
    }
    out.append(text, plainFrom, text.size() - plainFrom);
    out += '"';
}

} // namespace yorbi
