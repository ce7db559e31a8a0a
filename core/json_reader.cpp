/*
 * Parses JSON without recursion: each opened container pushes an Open mark, and its finished
 * values, with an object's keys, wait on flat stacks until the matching bracket. Closing moves
 * those entries into one Json built at its final size, which then counts as a finished value for
 * the next container out. document drives this loop and checks what follows the outermost value.
 */
#include "core/json_reader.h"

#include "core/utf8.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace yorbi::json {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes one code point as one to four UTF-8 bytes chosen by its range; for example, U+00E9 is
// below 0x800 and gives 0xC3 0xA9.
void appendUtf8(std::string &out, char32_t point)
{
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

class Reader
{
public:
    explicit Reader(std::string_view text)
        : m_at(text.data())
        , m_end(text.data() + text.size())
    {
    }

    std::optional<Json> document();

private:
    // failed ends the read; opened means a non-empty container was pushed and its first value
    // comes next; finished means out holds a complete value.
    enum class Step { failed, opened, finished };

    // A container whose members are still being read: they wait on the stacks from these marks.
    struct Open
    {
        bool object;
        // The size of m_values when the container opened, so its values run from here to the end;
        // firstKey marks m_keys the same way.
        size_t firstValue;
        size_t firstKey;
    };

    bool skipBom();
    void skipSpace();
    Step start(Json &out);
    Step open(bool object, Json &out);
    bool key();
    bool string(std::string &out);
    bool escape(std::string &out);
    bool hexQuad(char32_t &out);
    bool number(Json &out);
    bool literal(std::string_view word);
    Json closeObject();
    Json closeArray();

    const char *m_at;
    const char *m_end;
    std::vector<Open> m_open;
    std::vector<Json> m_values;
    std::vector<std::string> m_keys;
};

// Each pass of the outer loop starts one value, and the inner loop hands finished values outward
// until a comma asks for another value or the outermost value ends.
std::optional<Json> Reader::document()
{
    if (!skipBom())
        return std::nullopt;
    for (;;) {
        Json value;
        const Step step = start(value);
        if (step == Step::failed)
            return std::nullopt;
        // A container was opened and, for an object, its first key was read, so the next pass
        // reads its first value.
        if (step == Step::opened)
            continue;
        // A finished value: it may be the last of one or more containers.
        for (;;) {
            if (m_open.empty()) {
                skipSpace();
                // nlohmann takes a NUL byte after the value for the end of the text.
                if (m_at != m_end && *m_at != '\0')
                    return std::nullopt;
                return value;
            }
            // The value joins the innermost container; for an object, its key was pushed just
            // before it.
            m_values.push_back(std::move(value));
            skipSpace();
            if (m_at == m_end)
                return std::nullopt;
            const bool inObject = m_open.back().object;
            const char next = *m_at++;
            // After a comma an object needs its key first, so a trailing comma, as in {"a":1,},
            // fails in key().
            if (next == ',') {
                if (inObject && !key())
                    return std::nullopt;
                break;
            }
            if (next != (inObject ? '}' : ']'))
                return std::nullopt;
            // The closed container is now the finished value, and the loop attaches it one level
            // out, so ]]] closes three levels here.
            value = inObject ? closeObject() : closeArray();
        }
    }
}

// Only input starting with 0xEF is checked: 0xBB 0xBF must follow and are skipped, or else the
// read fails.
bool Reader::skipBom()
{
    if (m_at == m_end || static_cast<unsigned char>(*m_at) != 0xEF)
        return true;
    if (m_end - m_at < 3 || static_cast<unsigned char>(m_at[1]) != 0xBB || static_cast<unsigned char>(m_at[2]) != 0xBF)
        return false;
    m_at += 3;
    return true;
}

void Reader::skipSpace()
{
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

Reader::Step Reader::start(Json &out)
{
    skipSpace();
    // Empty or whitespace-only input fails here, as does a value missing after a comma or colon.
    if (m_at == m_end)
        return Step::failed;
    switch (*m_at) {
    case '{':
    case '[':
        return open(*m_at == '{', out);
    case '"':
        out = Json(Json::value_t::string);
        return string(out.get_ref<std::string &>()) ? Step::finished : Step::failed;
    case 't':
        out = true;
        return literal("true") ? Step::finished : Step::failed;
    case 'f':
        out = false;
        return literal("false") ? Step::finished : Step::failed;
    case 'n':
        return literal("null") ? Step::finished : Step::failed;
    default:
        return number(out) ? Step::finished : Step::failed;
    }
}

Reader::Step Reader::open(bool object, Json &out)
{
    ++m_at;
    skipSpace();
    // An empty container finishes at once and pushes no Open, so every Open holds at least one
    // value when it closes.
    if (m_at < m_end && *m_at == (object ? '}' : ']')) {
        ++m_at;
        out = object ? Json::object() : Json::array();
        return Step::finished;
    }
    m_open.push_back(Open{object, m_values.size(), m_keys.size()});
    // An object reads its first key here, so for both kinds of container the next thing read is a
    // value.
    return !object || key() ? Step::opened : Step::failed;
}

// The key is pushed onto m_keys before its value, so keys and values pair by position from an
// Open's marks.
bool Reader::key()
{
    skipSpace();
    if (m_at == m_end || *m_at != '"' || !string(m_keys.emplace_back()))
        return false;
    skipSpace();
    if (m_at == m_end || *m_at != ':')
        return false;
    ++m_at;
    return true;
}

// Called at the opening quote; it leaves out holding the decoded text and m_at past the closing
// quote.
bool Reader::string(std::string &out)
{
    ++m_at; // the opening quote
    // Most strings are plain ASCII without escapes: one copy of the whole run.
    const char *run = m_at;
    while (m_at < m_end) {
        const auto c = static_cast<unsigned char>(*m_at);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
            break;
        ++m_at;
    }
    out.assign(run, m_at);
    while (m_at < m_end) {
        const auto c = static_cast<unsigned char>(*m_at);
        if (c == '"') {
            ++m_at;
            return true;
        }
        if (c < 0x20)
            return false;
        if (c == '\\') {
            if (!escape(out))
                return false;
            continue;
        }
        // A non-ASCII byte must start one complete, valid UTF-8 sequence, which is copied
        // unchanged; a length of 0 fails the string.
        const size_t length = utf8SequenceLength(reinterpret_cast<const unsigned char *>(m_at),
                                                 reinterpret_cast<const unsigned char *>(m_end));
        if (length == 0)
            return false;
        out.append(m_at, length);
        m_at += length;
    }
    return false;
}

bool Reader::escape(std::string &out)
{
    ++m_at; // the backslash
    if (m_at == m_end)
        return false;
    switch (*m_at++) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return false;
    }
    char32_t point = 0;
    if (!hexQuad(point) || (point >= 0xDC00 && point <= 0xDFFF))
        return false;
    if (point >= 0xD800 && point <= 0xDBFF) {
        char32_t low = 0;
        if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
            return false;
        m_at += 2;
        if (!hexQuad(low) || low < 0xDC00 || low > 0xDFFF)
            return false;
        point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, point);
    return true;
}

bool Reader::hexQuad(char32_t &out)
{
    if (m_end - m_at < 4)
        return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
        const int digit = hexValue(*m_at++);
        if (digit < 0)
            return false;
        out = out * 16 + char32_t(digit);
    }
    return true;
}

// Reads an optional minus, then either 0 or digits with no leading 0, then an optional fraction
// and an optional exponent, each needing a digit, so .5, 1. and 1e all fail.
bool Reader::number(Json &out)
{
    const char *begin = m_at;
    const bool negative = *m_at == '-';
    if (negative)
        ++m_at;
    if (m_at == m_end || !isDigit(*m_at))
        return false;
    // A leading 0 takes no further digits, so in 01 the 1 is left over and fails the document.
    if (*m_at++ != '0') {
        while (m_at < m_end && isDigit(*m_at))
            ++m_at;
    }
    const char *integerEnd = m_at;
    const auto digits = [this] {
        const char *first = m_at;
        while (m_at < m_end && isDigit(*m_at))
            ++m_at;
        return m_at != first;
    };
    if (m_at < m_end && *m_at == '.') {
        ++m_at;
        if (!digits())
            return false;
    }
    if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
        ++m_at;
        if (m_at < m_end && (*m_at == '+' || *m_at == '-'))
            ++m_at;
        if (!digits())
            return false;
    }
    // No fraction or exponent means an integer: unsigned when non-negative, and signed down to
    // -2^63 when negative.
    if (m_at == integerEnd) {
        std::uint64_t magnitude = 0;
        if (std::from_chars(begin + negative, integerEnd, magnitude).ec == std::errc()) {
            if (!negative) {
                out = Json::number_unsigned_t(magnitude);
                return true;
            }
            if (magnitude <= std::uint64_t(1) << 63) {
                out = Json::number_integer_t(0 - magnitude);
                return true;
            }
        }
        // Too big for either integer type: a float, as with nlohmann.
    }
    double value = 0;
    if (std::from_chars(begin, m_at, value).ec != std::errc()) {
        // Out of range: strtod tells a huge number (infinite, refused) from a tiny one (kept as
        // it rounds), reading the text with the decimal point of the C library's locale.
        std::string text(begin, m_at);
        std::replace(text.begin(), text.end(), '.', *std::localeconv()->decimal_point);
        value = std::strtod(text.c_str(), nullptr);
    }
    // A huge number such as 1e400 comes back from strtod as infinity and fails the read.
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool Reader::literal(std::string_view word)
{
    if (size_t(m_end - m_at) < word.size() || std::memcmp(m_at, word.data(), word.size()) != 0)
        return false;
    m_at += word.size();
    return true;
}

// Pops the innermost object and builds it in reading order, pairing the value at firstValue + k
// with the key at firstKey + k; {"a":1,"b":2,"a":3} gives a:3, then b:2.
Json Reader::closeObject()
{
    const Open open = m_open.back();
    m_open.pop_back();
    Json object(Json::value_t::object);
    auto &members = object.get_ref<Json::object_t &>();
    members.reserve(m_values.size() - open.firstValue);
    for (size_t k = 0; open.firstValue + k < m_values.size(); ++k) {
        std::string &name = m_keys[open.firstKey + k];
        Json &value = m_values[open.firstValue + k];
        // A repeated key keeps its first place and takes the later value.
        const auto same = std::find_if(members.begin(), members.end(),
                                       [&name](const auto &member) { return member.first == name; });
        if (same != members.end())
            same->second = std::move(value);
        else
            members.emplace_back(std::move(name), std::move(value));
    }
    m_values.erase(m_values.begin() + std::ptrdiff_t(open.firstValue), m_values.end());
    m_keys.erase(m_keys.begin() + std::ptrdiff_t(open.firstKey), m_keys.end());
    return object;
}

// Moves the array's values off the stack in one assign, so the array is built at its final size.
Json Reader::closeArray()
{
    const Open open = m_open.back();
    m_open.pop_back();
    Json array(Json::value_t::array);
    const auto first = m_values.begin() + std::ptrdiff_t(open.firstValue);
    array.get_ref<Json::array_t &>().assign(std::make_move_iterator(first), std::make_move_iterator(m_values.end()));
    m_values.erase(first, m_values.end());
    return array;
}

} // namespace

std::optional<Json> read(std::string_view text)
{
    return Reader(text).document();
}

} // namespace yorbi::json
