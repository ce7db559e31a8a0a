#include "yorbi_contact_stores/services/compact_json_writer.h"

#include "core/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace yorbi;

namespace {

std::string allControlCharacters()
{
    std::string text;
    for (char unit = 1; unit < 0x20; ++unit)
        text += unit;
    return text;
}

std::string written(const std::string &text)
{
    std::string out = "[";
    appendJsonText(out, text);
    return out;
}

// The keys and string values anywhere in the value.
void collectTexts(const Json &value, std::vector<std::string> &texts)
{
    if (value.is_string())
        texts.push_back(value.get<std::string>());
    for (auto item = value.begin(); value.is_structured() && item != value.end(); ++item) {
        if (value.is_object())
            texts.push_back(item.key());
        collectTexts(item.value(), texts);
    }
}

// Every text must come out byte for byte as json::dump writes it, replacements included.
TEST(CompactJsonWriter, WritesTheBytesOfTheLibraryDump)
{
    const Json tricky = Json::parse(R"({"quote\"key":"say \"hi\"","back\\slash":"C:\\dir\\","slash":"a/b",
        "escapes":"\b\f\n\r\t\u0000\u001f\u007f","accents":"Zoë Ångström ß","cjk":"漢字",
        "pair":"\ud83d\ude00 smile","nested":[{"a":[{"b":""}]}]})");
    std::vector<std::string> texts;
    collectTexts(tricky, texts);
    texts.push_back(allControlCharacters());
    texts.push_back("\x7F");
    texts.push_back("plain");
    // Not UTF-8: a lone continuation byte, a cut sequence, an overlong form, an encoded surrogate,
    // a code point past U+10FFFF, a byte no UTF-8 holds; the library replaces each.
    for (const char *broken : {"a\x80z", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "key\xFF"})
        texts.push_back(broken);
    for (const std::string &text : texts) {
        SCOPED_TRACE(json::dump(Json(text)).toStdString());
        EXPECT_EQ(written(text), "[" + json::dump(Json(text)).toStdString());
    }
}

// The longest well-formed sequences pass through unchanged and are not taken as broken.
TEST(CompactJsonWriter, KeepsWellFormedEdgeSequences)
{
    for (const std::string text : {"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80",
                                   "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_EQ(written(text), "[\"" + text + "\"");
        EXPECT_EQ(written(text), "[" + json::dump(Json(text)).toStdString());
    }
}

} // namespace
