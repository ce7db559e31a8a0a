#include "yorbi_contact_stores/services/compact_json_writer.h"

#include <string>
#include <string_view>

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

class Writer
{
public:
    explicit Writer(std::string &out)
        : m_out(out)
    {
    }

    // False when a text is not UTF-8; the caller then leaves the replacing to json::dump.
    bool value(const Json &value)
    {
        switch (value.type()) {
        case Json::value_t::object: {
            m_out += '{';
            bool first = true;
            for (const auto &[key, member] : value.get_ref<const Json::object_t &>()) {
                if (!first)
                    m_out += ',';
                first = false;
                if (!text(key))
                    return false;
                m_out += ':';
                if (!this->value(member))
                    return false;
            }
            m_out += '}';
            return true;
        }
        case Json::value_t::array: {
            m_out += '[';
            bool first = true;
            for (const Json &element : value.get_ref<const Json::array_t &>()) {
                if (!first)
                    m_out += ',';
                first = false;
                if (!this->value(element))
                    return false;
            }
            m_out += ']';
            return true;
        }
        case Json::value_t::string:
            return text(value.get_ref<const std::string &>());
        case Json::value_t::boolean:
            m_out += value.get<bool>() ? "true" : "false";
            return true;
        case Json::value_t::null:
            m_out += "null";
            return true;
        case Json::value_t::number_integer:
            m_out += std::to_string(value.get<std::int64_t>());
            return true;
        case Json::value_t::number_unsigned:
            m_out += std::to_string(value.get<std::uint64_t>());
            return true;
        default: // floating point, binary, discarded: as the library words them
            m_out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
            return true;
        }
    }

private:
    bool text(std::string_view text)
    {
        if (!isUtf8(text))
            return false;
        m_out += '"';
        size_t plainFrom = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte >= 0x20 && byte != '"' && byte != '\\')
                continue;
            m_out.append(text, plainFrom, at - plainFrom);
            plainFrom = at + 1;
            escape(byte);
        }
        m_out.append(text, plainFrom, text.size() - plainFrom);
        m_out += '"';
        return true;
    }

    void escape(unsigned char byte)
    {
        switch (byte) {
        case '"': m_out += "\\\""; return;
        case '\\': m_out += "\\\\"; return;
        case '\b': m_out += "\\b"; return;
        case '\t': m_out += "\\t"; return;
        case '\n': m_out += "\\n"; return;
        case '\f': m_out += "\\f"; return;
        case '\r': m_out += "\\r"; return;
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            const char unit[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
            m_out.append(unit, sizeof unit);
        }
        }
    }

    std::string &m_out;
};

} // namespace

QByteArray compactJson(const Json &value)
{
    std::string out;
    out.reserve(4096);
    if (!Writer(out).value(value))
        return json::dump(value);
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace yorbi
