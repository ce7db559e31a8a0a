#include "yorbi_contact_stores/services/compact_json_writer.h"

#include <gtest/gtest.h>

#include <string>

using namespace yorbi;

namespace {

std::string allControlCharacters()
{
    std::string text;
    for (char unit = 1; unit < 0x20; ++unit)
        text += unit;
    return text;
}

// Every value must come out byte for byte as json::dump writes it, replacements included.
TEST(CompactJsonWriter, WritesTheBytesOfTheLibraryDump)
{
    const Json tricky = Json::parse(R"({"quote\"key":"say \"hi\"","back\\slash":"C:\\dir\\","slash":"a/b",
        "escapes":"\b\f\n\r\t\u0000\u001f\u007f","accents":"Zoë Ångström ß","cjk":"漢字",
        "pair":"\ud83d\ude00 smile","numbers":[0,-7,9223372036854775807,18446744073709551615,1.5,-0.0,1e300],
        "flags":[true,false,null],"empty":{},"none":[],"nested":[{"a":[{"b":""}]}]})");
    Json value = tricky;
    value["controls"] = allControlCharacters();
    value["delete"] = std::string("\x7F");
    value["ordered"] = Json::object();
    value["ordered"]["z"] = 1;
    value["ordered"]["a"] = 2;

    const Json cases[] = {
        value,
        Json("plain"),
        Json(nullptr),
        Json(42),
        Json::array(),
        // Not UTF-8: a lone continuation byte, a cut sequence, an overlong form, an encoded surrogate,
        // a code point past U+10FFFF; the library replaces each.
        Json{{"broken", {std::string("a\x80z"), std::string("\xE2\x82"), std::string("\xC0\xAF"),
                         std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80")}}},
        Json{{std::string("key\xFF"), "value"}},
    };
    for (const Json &json : cases) {
        SCOPED_TRACE(json::dump(json).toStdString());
        EXPECT_EQ(compactJson(json), json::dump(json));
    }
}

// The longest well-formed sequences pass through unchanged and are not taken as broken.
TEST(CompactJsonWriter, KeepsWellFormedEdgeSequences)
{
    for (const std::string text : {"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80",
                                   "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        const Json value = Json::array({text});
        EXPECT_EQ(compactJson(value), QByteArray("[\"" + QByteArray::fromStdString(text) + "\"]"));
        EXPECT_EQ(compactJson(value), json::dump(value));
    }
}

} // namespace
