/*
 * Checks json::read against nlohmann's own parser as the reference. For every input text, both
 * must accept it or both must refuse it. When both accept, the two trees must match in types,
 * values, the sign of zero and member order. readsAsNlohmann does the comparison and sameTree
 * walks both trees with an explicit stack. The inputs are a fixed list of edge cases, every prefix
 * and single-byte change of one sample document, and texts nested 100000 levels deep.
 */
#include "core/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace yorbi;
using namespace std::string_literals;

namespace {

// Same types all the way down (5 is not 5.0, -0.0 is not 0.0), same members in the same order.
// Without recursion, for the deeply nested cases.
bool sameTree(const Json &left, const Json &right)
{
    // Each entry pairs a node of the left tree with the node at the same place in the right tree;
    // children are pushed as they are found, so the walk is depth-first.
    std::vector<std::pair<const Json *, const Json *>> pending{{&left, &right}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        // Comparing type() first keeps integer, unsigned and float numbers apart, which a plain ==
        // would compare by value alone.
        if (a->type() != b->type())
            return false;
        if (a->is_array() || a->is_object()) {
            if (a->size() != b->size())
                return false;
            // The sizes already match, so y stays in range while x runs over a. For objects the
            // keys must match pair by pair, which checks member order as well as member names.
            for (auto x = a->begin(), y = b->begin(); x != a->end(); ++x, ++y) {
                if (a->is_object() && x.key() != y.key())
                    return false;
                pending.emplace_back(&*x, &*y);
            }
        } else if (a->is_number_float()) {
            const double x = a->get<double>(), y = b->get<double>();
            // == alone calls -0.0 and 0.0 equal, so signbit is what tells them apart.
            if (x != y || std::signbit(x) != std::signbit(y))
                return false;
        } else if (*a != *b) {
            return false;
        }
    }
    return true;
}

// Our reader against nlohmann's own parse of the same text.
testing::AssertionResult readsAsNlohmann(const std::string &text)
{
    // With exceptions off, bad text gives a discarded value instead of a throw, and that is
    // compared with the reader's empty optional.
    const Json expected = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    const std::optional<Json> got = json::read(text);
    // Fails when exactly one of the two refuses the text.
    if (expected.is_discarded() != !got.has_value())
        return testing::AssertionFailure() << "nlohmann " << (expected.is_discarded() ? "refuses" : "accepts")
                                           << " what the reader " << (got ? "accepts" : "refuses");
    if (got && !sameTree(expected, *got))
        return testing::AssertionFailure() << "nlohmann " << expected.dump() << " but the reader " << got->dump();
    return testing::AssertionSuccess();
}

} // namespace

TEST(JsonReader, MatchesNlohmannOnValidAndInvalidText)
{
    // Each text is a case where two readers could plausibly part ways; the test needs only that
    // both agree, whatever the result is.
    const std::vector<std::string> texts{
        // numbers, typed as nlohmann types them
        "0", "-0", "7", "-7", "1.0", "-0.0", "0.5", "1e2", "1E+2", "1e-2", "-1.5e-3", "1e400", "-1e400", "1e-400",
        "4.9e-324", "2.4e-324", "1.7976931348623157e308", "1.7976931348623159e308", "9223372036854775807",
        "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "18446744073709551615",
        "18446744073709551616", "123456789012345678901234567890", "3.141592653589793238462643383279",
        "01", "-01", "-", "1.", ".5", "+1", "1e", "1e+", "0x10", "1.5.2", "NaN", "Infinity", "-Infinity",
        // literals and layout
        "true", "false", "null", "tru", "truex", "nul", "nulll", "True", " \t\r\n[ ]\n ", "\f1", "", " ",
        "{}", "[]", "[[]]", "[", "]", "{", "}", "[1 2]", "[1,]", "[,1]", "[1]]", "{} {}", "{}x", "/* c */ 1", "[1] // c",
        // nlohmann ends the text at a NUL byte between tokens
        "1\0"s, "1 \0x"s, "[1\0]"s, "\0"s, "\"a\0\""s,
        // objects, including repeated keys: the later value in the first place
        R"({"a":1,"b":2,"a":3})", R"({"a":{"x":1},"b":0,"a":[2]})", R"({"a":1,"a":{"b":1,"b":2}})",
        R"({"\u0061":1,"a":2})", R"({"":0})", R"({"a"})", R"({"a":})", R"({"a":1,})", R"({1:2})", R"({'a':1})",
        R"({"a" 1})", R"({"a":1 "b":2})", R"({"contacts":[{"id":"7","numbers":["+1"],"n":null,"f":5.0}]})",
        // strings: escapes, surrogate pairs, raw UTF-8
        R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u20AC\uD83D\uDE00\uDBFF\uDFFF")", R"("\u0000")",
        "\"Jos\xC3\xA9 \xF0\x9F\x98\x80\"", "\"\xE2\x82\xAC\xEF\xBF\xBF\xF4\x8F\xBF\xBF\"", R"("abc)", R"("\a")",
        R"("\u12")", R"("\u12G4")", R"("\uD800")", R"("\uDC00")", R"("\uD800\u0041")", R"("\uD800x")",
        R"("\uD800\uD800")", "\"a\tb\"", "\"\x01\"", "\"\x7F\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x9F\xBF\"",
        "\"\xED\xA0\x80\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xFF\"",
        "\"\x80\"", "\"\xE2\x82\"", "\"\xC3\"", "\"\xC3(\"",
        "\"\xC2\x80\xDF\xBF\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF3\xBF\xBF\xBF\"", "\"\xE2\x82\xC0\"", "\"\xF1\x80\x80\x7F\"",
        // a byte order mark is skipped, half of one is not
        "\xEF\xBB\xBF{}", "\xEF\xBB{}", "\xEF\xBB\xBF", "\xEF{}", " \xEF\xBB\xBF{}",
    };
    for (const std::string &text : texts)
        EXPECT_TRUE(readsAsNlohmann(text)) << "for " << text;
}

TEST(JsonReader, MatchesNlohmannOnEveryCutAndChangedByte)
{
    // The sample holds every kind of token, escapes and non-ASCII text. Cutting it anywhere or
    // swapping any byte for a structural or troublesome character therefore reaches most error
    // paths.
    const std::string sample = R"({"a":[1,-2,3.5e1,"x\u00e9\"",true,false,null,{}],"b":{"c":[],"a":0},"d":"é😀"})";
    const std::string replacements = "\"\\{}[],:0-e. u\x80\xC3";
    // at runs one past the end, so the full sample is read once and each replacement is also
    // appended after its last byte.
    for (size_t at = 0; at <= sample.size(); ++at) {
        EXPECT_TRUE(readsAsNlohmann(sample.substr(0, at))) << "cut at " << at;
        for (const char replacement : replacements) {
            std::string changed = sample;
            if (at < changed.size())
                changed[at] = replacement;
            else
                changed += replacement;
            EXPECT_TRUE(readsAsNlohmann(changed)) << "for " << changed;
        }
    }
}

TEST(JsonReader, DeepNestingNeitherCrashesNorDiffers)
{
    // At this depth, both the reader and sameTree must work without recursing per level.
    constexpr size_t depth = 100000;
    EXPECT_TRUE(readsAsNlohmann(std::string(depth, '[') + std::string(depth, ']')));
    // One closing bracket short, so both must refuse the text after descending the full depth.
    EXPECT_TRUE(readsAsNlohmann(std::string(depth, '[') + std::string(depth - 1, ']')));
    std::string objects;
    for (size_t level = 0; level < depth; ++level)
        objects += R"({"a":)";
    // 100000 objects nested through the key a, with 1 at the bottom.
    EXPECT_TRUE(readsAsNlohmann(objects + "1" + std::string(depth, '}')));
}
