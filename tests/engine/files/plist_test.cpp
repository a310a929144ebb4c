/*
 * Checks the property list reader and writer against each other and the reader alone against
 * hand-written and broken text. The round trips build a value, serialize it, parse the result and
 * compare, so a fault on either side shows up. The parser returns an optional, and an empty one
 * means that the whole text was refused; no partial result is given. Nesting depth has a limit of
 * its own, tested at its edge and far beyond it.
 */
#include "engine/files/plist.h"

#include <gtest/gtest.h>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
namespace plist = engine::plist;

// One entry for each kind of value that is easy to lose on the way through text. 2.0 must not come
// back as an integer, 9007199254740993 is 2^53 + 1 and would be rounded if it passed through a
// double, and the markup, blank and empty texts must keep each character.
ValueMap everyType() {
    return ValueMap{
        {"true", true},
        {"false", false},
        {"integer", 42},
        {"negative", -7},
        {"beyond 32 bits", 9007199254740993LL},
        {"real", 0.1},
        {"whole real", 2.0},
        {"tiny real", -1e-300},
        {"text", "plain"},
        {"markup", "<a href=\"x\">&amp; 'quoted'</a>"},
        {"kana", "ひらがな カタカナ"},
        {"blanks kept", "  two\nlines \t"},
        {"empty text", ""},
        {"array", ValueVector{Value(1), Value("two"), Value(3.5), Value(true), Value(ValueVector{})}},
        {"empty array", ValueVector{}},
        {"dict", ValueMap{{"inner", ValueMap{{"deep", "yes"}}}, {"list", ValueVector{Value(false)}}}},
        {"empty dict", ValueMap{}},
    };
}

TEST(PlistRoundTrip, EveryTypeReadsBackWithItsValueAndType) {
    const ValueMap written = everyType();
    const std::optional<Value> read = plist::parse(plist::serialize(Value(written)));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Value(written));
    const ValueMap& map = read->asValueMap();
    for (const auto& [key, value] : written) {
        // The key is checked first because at() throws on a missing one. The type is compared by
        // itself, so a whole real that returned as an integer is reported under its key.
        ASSERT_EQ(map.count(key), 1u) << key;
        EXPECT_EQ(map.at(key).type(), value.type()) << key;
    }
    EXPECT_DOUBLE_EQ(map.at("real").asDouble(), 0.1);
    EXPECT_EQ(map.at("beyond 32 bits").asInt64(), 9007199254740993LL);
}

TEST(PlistRoundTrip, WritesTheUsualElements) {
    const std::string xml = plist::serialize(Value(ValueMap{{"on", true}, {"off", false}, {"n", 3}}));
    EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>on</key>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<true/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<false/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<integer>3</integer>"), std::string::npos) << xml;
}

// Every text the reader can give reads back after writing: control characters (a NUL from
// "&#0;" among them), texts of blanks alone, markup characters.
TEST(PlistRoundTrip, EveryTextTheReaderGivesReadsBack) {
    // The length 3 keeps the NUL inside the first text. XML readers turn a raw "\r\n" into "\n",
    // so the carriage return needs special care in writing, and "&#0;" here is four plain
    // characters that must not be read back as a NUL.
    const std::string texts[] = {
        std::string("a\0b", 3), "\x01\x1f\x7f", "\r\n", "\t", "   ", " \n ", "<&>\"'", "&#0;", "]]>",
    };
    for (const std::string& text : texts) {
        // Each text is tried in three places, as a key, as a dictionary value and as an array
        // item, since each is written and read in its own setting.
        const Value written(ValueMap{{text, text}, {"list", ValueVector{Value(text)}}});
        const std::optional<Value> read = plist::parse(plist::serialize(written));
        ASSERT_TRUE(read) << plist::serialize(written);
        EXPECT_EQ(*read, written) << plist::serialize(written);
    }
    // Starts from the reader's side: the reference becomes a real NUL in the value, which then has
    // to survive being written and read again.
    const std::optional<Value> nul = plist::parse("<plist><string>a&#0;b</string></plist>");
    ASSERT_TRUE(nul);
    EXPECT_EQ(plist::parse(plist::serialize(*nul)), nul);
}

// Gives depth opening tags followed by as many closing ones, with no plist element around them, so
// the caller decides whether that level is added.
std::string nestedArrays(std::size_t depth) {
    std::string xml;
    for (std::size_t i = 0; i < depth; ++i) xml += "<array>";
    for (std::size_t i = 0; i < depth; ++i) xml += "</array>";
    return xml;
}

// Deep nesting is refused before anything recurses through it: a file of 20,000 nested
// arrays is damaged, not a stack overflow.
TEST(PlistParse, RefusesNestingDeeperThanThirtyTwo) {
    EXPECT_TRUE(plist::parse(nestedArrays(32)));
    // The plist element counts as a level: 31 arrays inside it make 32 and pass, while 32 arrays
    // inside it make 33 and are refused.
    EXPECT_TRUE(plist::parse("<plist>" + nestedArrays(31) + "</plist>"));
    EXPECT_FALSE(plist::parse("<plist>" + nestedArrays(32) + "</plist>"));
    EXPECT_FALSE(plist::parse(nestedArrays(33)));
    EXPECT_FALSE(plist::parse(nestedArrays(20000)));
    // Opening tags alone, so a check that waited for matching closing tags would come too late.
    std::string unclosed;
    for (int i = 0; i < 200000; ++i) unclosed += "<array>";
    EXPECT_FALSE(plist::parse(unclosed));
    // Self-closing elements, comments and CDATA sections add no level.
    std::string flat = "<array>";
    // A counter that took the words inside the comment or the CDATA section for tags would climb
    // by one or more each round and pass 32 long before the hundredth.
    for (int i = 0; i < 100; ++i) flat += "<array/><!-- <array> --><string><![CDATA[<array>]]></string>";
    EXPECT_TRUE(plist::parse(flat + "</array>"));
}

TEST(PlistParse, ReadsHandWrittenFiles) {
    // Covers what people write but the serializer need not: a doctype, comments, references,
    // CDATA, blanks around a number, an exponent and a repeated key.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment between entries -->
<dict>
    <key>entity</key><string>&#x3042;&lt;&amp;</string>
    <key>cdata</key><string><![CDATA[<not markup>]]></string>
    <key>padded</key><integer>  12
    </integer>
    <key>real</key><real>-2.5e3</real>
    <key>empty</key><string/>
    <key>repeated</key><integer>1</integer>
    <key>repeated</key><integer>2</integer>
</dict>
</plist>)";
    const std::optional<Value> read = plist::parse(xml);
    ASSERT_TRUE(read);
    const ValueMap& map = read->asValueMap();
    EXPECT_EQ(map.at("entity").asString(), "あ<&");
    EXPECT_EQ(map.at("cdata").asString(), "<not markup>");
    EXPECT_EQ(map.at("padded").asInt(), 12);
    EXPECT_DOUBLE_EQ(map.at("real").asDouble(), -2500);
    // A self-closing string is an empty text, and not an absent or untyped entry.
    EXPECT_EQ(map.at("empty").type(), Value::Type::STRING);
    EXPECT_EQ(map.at("repeated").asInt(), 2);  // the later entry wins
}

TEST(PlistParse, AcceptsAnyRootValue) {
    // The plist element may be left out, and the root may be an array as well as a dictionary.
    // Callers that need a dictionary have to check the type themselves.
    EXPECT_EQ(plist::parse("<plist><array><integer>1</integer></array></plist>"), Value(ValueVector{Value(1)}));
    EXPECT_EQ(plist::parse("<dict><key>a</key><true/></dict>"), Value(ValueMap{{"a", true}}));
}

TEST(PlistParse, MalformedTextGivesNothing) {
    // Each entry breaks one rule, so a failure names the rule. 99999999999999999999 is above the
    // 64-bit limit of 9223372036854775807 and is refused, not clamped; two roots, or text after
    // the end, also spoil an otherwise good file.
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><integer>1</integer>",  // cut short
        "<plist><dict></array></plist>",
        "<plist><dict><key>a</key></dict></plist>",  // key without value
        "<plist><dict><integer>1</integer><integer>2</integer></dict></plist>",
        "<plist><dict><key><b/></key><true/></dict></plist>",
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><real>1.2.3</real></plist>",
        "<plist><date>2020-01-01T00:00:00Z</date></plist>",
        "<plist><dict/><dict/></plist>",
        "<plist><array>loose text</array></plist>",
        "<plist><string>a<b/></string></plist>",
        "<plist><dict/></plist><plist><dict/></plist>",
        "<plist><dict/></plist> trailing",
    };
    // This tests whether the optional holds anything, not the truth of a parsed value, so even a
    // parsed false would fail here.
    for (const char* xml : cases) EXPECT_FALSE(plist::parse(xml)) << xml;
}

}  // namespace
