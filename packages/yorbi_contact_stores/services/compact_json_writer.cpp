#include "yorbi_contact_stores/services/compact_json_writer.h"

#include "core/json.h"

namespace yorbi {

namespace {

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view text)
{
    const auto *byte = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = byte + text.size();
    while (byte < end) {
        const unsigned char lead = *byte;
        if (lead < 0x80) {
            ++byte;
            continue;
        }
        int tail = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            tail = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            tail = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            tail = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - byte <= tail || byte[1] < low || byte[1] > high)
            return false;
        for (int at = 2; at <= tail; ++at) {
            if (byte[at] < 0x80 || byte[at] > 0xBF)
                return false;
        }
        byte += tail + 1;
    }
    return true;
}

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
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    size_t plainFrom = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        out.append(text, plainFrom, at - plainFrom);
        plainFrom = at + 1;
        appendEscaped(out, byte);
    }
    out.append(text, plainFrom, text.size() - plainFrom);
    out += '"';
}

} // namespace yorbi
