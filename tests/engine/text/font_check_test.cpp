// Damaged font files are refused before the rasteriser reads them, and a label asking for one
// gets the default font. A damaged outline is found the first time its glyph is asked for and
// drawn as a character the font lacks.
#include "engine/render/font_check.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/text/font_catalog.h"
#include "engine/text/font_face.h"
#include "tests/support/engine_test.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t u16(const Bytes& b, std::size_t at) { return std::uint32_t(b[at]) << 8 | b[at + 1]; }
std::uint32_t u32(const Bytes& b, std::size_t at) { return u16(b, at) << 16 | u16(b, at + 2); }
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, static_cast<std::uint16_t>(v >> 16));
    put16(b, at + 2, static_cast<std::uint16_t>(v));
}

// The directory entry of a table (its offset is at +8, its length at +12).
std::size_t entryOf(const Bytes& font, const char* tag) {
    const std::size_t count = std::size_t(font[4]) << 8 | font[5];
    for (std::size_t i = 0; i < count; ++i)
        if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
std::size_t tableAt(const Bytes& font, const char* tag) { return u32(font, entryOf(font, tag) + 8); }

int glyphOf(const Bytes& font, char32_t c) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.data(), 0)) return 0;
    return stbtt_FindGlyphIndex(&info, static_cast<int>(c));
}

// Where glyph g's outline starts in the glyph table (entry g of the locations), and sets it.
bool longLocations(const Bytes& font) { return u16(font, tableAt(font, "head") + 50) == 1; }
std::size_t location(const Bytes& font, int g) {
    const std::size_t loca = tableAt(font, "loca");
    return longLocations(font) ? u32(font, loca + 4 * g) : 2 * u16(font, loca + 2 * g);
}
void setLocation(Bytes& font, int g, std::size_t at) {
    const std::size_t loca = tableAt(font, "loca");
    if (longLocations(font)) put32(font, loca + 4 * g, static_cast<std::uint32_t>(at));
    else put16(font, loca + 2 * g, static_cast<std::uint16_t>(at / 2));
}
std::size_t outlineOf(const Bytes& font, int g) { return tableAt(font, "glyf") + location(font, g); }

// Glyph g becomes a composite of the components, each placed by a byte offset (`flags` added).
void makeComposite(Bytes& font, int g, const std::vector<int>& components, std::uint16_t flags = 0x0002) {
    std::size_t at = outlineOf(font, g);
    ASSERT_GE(location(font, g + 1) - location(font, g), 10 + 6 * components.size());
    put16(font, at, 0xFFFF);
    at += 10;
    for (std::size_t i = 0; i < components.size(); ++i, at += 6) {
        put16(font, at, static_cast<std::uint16_t>(flags | (i + 1 < components.size() ? 0x0020 : 0)));
        put16(font, at + 2, static_cast<std::uint16_t>(components[i]));
        put16(font, at + 4, 0);
    }
}

class FontCheckTest : public testing_support::EngineTest {
protected:
    Bytes roboto() { return engine::FileUtils::instance().getData("Font/Roboto-Bold.ttf"); }
};

TEST_F(FontCheckTest, ShippedFontsPassWithEveryOutline) {
    for (const char* file :
         {"Font/Roboto-Bold.ttf", "Font/Roboto-Medium.ttf", "Font/VL-Gothic-Regular.ttf", "Font/KleeOne-Regular.ttf",
          "Font/KanjiStrokeOrders.ttf"}) {
        const Bytes font = engine::FileUtils::instance().getData(file);
        engine::FontCheck check(font);
        EXPECT_EQ(check.problem(), nullptr) << file << ": " << check.problem();
        EXPECT_GT(check.glyphCount(), 0) << file;
        int damaged = 0;
        for (int g = 0; g < check.glyphCount(); ++g) damaged += check.outlineProblem(g) != nullptr;
        EXPECT_EQ(damaged, 0) << file;
    }
}

// Each damage would have stb_truetype read outside the file (or crash outright).
TEST_F(FontCheckTest, DamagedFontsAreRefusedWithALogLine) {
    using Damage = std::function<void(Bytes&)>;
    const struct Case {
        const char* name;
        Damage damage;
    } cases[] = {
        {"one byte", [](Bytes& f) { f.resize(1); }},
        {"the header alone", [](Bytes& f) { f.resize(12); }},
        {"cut in half", [](Bytes& f) { f.resize(f.size() / 2); }},
        {"a directory longer than the file", [](Bytes& f) { put16(f, 4, 0xFFFF); }},
        {"a table beyond the end", [](Bytes& f) { put32(f, entryOf(f, "glyf") + 12, 0x7FFFFFFF); }},
        {"no character map", [](Bytes& f) { std::memcpy(&f[entryOf(f, "cmap")], "xxxx", 4); }},
        {"character map subtables outside it",
         [](Bytes& f) {
             const std::size_t cmap = tableAt(f, "cmap");
             for (std::size_t i = 0; i < (std::size_t(f[cmap + 2]) << 8 | f[cmap + 3]); ++i)
                 put32(f, cmap + 8 + 8 * i, 0x00FFFFFF);
         }},
        {"a zero em", [](Bytes& f) { put16(f, tableAt(f, "head") + 18, 0); }},
        {"no horizontal metrics", [](Bytes& f) { put16(f, tableAt(f, "hhea") + 34, 0); }},
        {"more glyphs than locations", [](Bytes& f) { put16(f, tableAt(f, "maxp") + 4, 0xFFFF); }},
        {"outlines in CFF", [](Bytes& f) { std::memcpy(&f[0], "OTTO", 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes font = roboto();
        ASSERT_GT(font.size(), 1000u);
        c.damage(font);
        EXPECT_NE(engine::FontCheck(font).problem(), nullptr);
        engine::LogCapture log;
        EXPECT_EQ(engine::FontFace::create(font, "damaged.ttf"), nullptr);
        EXPECT_TRUE(log.contains("font \"damaged.ttf\" is damaged")) << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

// Each damage to the outline of "A" would have stb_truetype read outside the file or recurse
// without end. The font is used; "A" draws as a character it lacks (from the fallback face when
// that has it), and the first damaged glyph is logged once for the font, whether its glyphs are
// rasterised on the spot or started on workers first.
TEST_F(FontCheckTest, DamagedOutlinesAreDrawnAsMissingWithOneLogLine) {
    using Damage = std::function<void(Bytes&, int a)>;
    const struct Case {
        const char* name;
        Damage damage;
    } cases[] = {
        {"contours past the glyph's end", [](Bytes& f, int a) { put16(f, outlineOf(f, a), 0x7000); }},
        {"an outline past the glyph table",
         [](Bytes& f, int a) {
             setLocation(f, a, 0x00FFFFF0);
             setLocation(f, a + 1, 0x00FFFFF8);
         }},
        {"an outline that ends before it starts", [](Bytes& f, int a) { setLocation(f, a + 1, location(f, a) - 2); }},
        {"a composite that contains itself", [](Bytes& f, int a) { makeComposite(f, a, {a}); }},
        {"a composite that contains itself through another glyph",
         [](Bytes& f, int a) {
             makeComposite(f, a, {a + 1});
             makeComposite(f, a + 1, {a});
         }},
        {"a component placed by points", [](Bytes& f, int a) { makeComposite(f, a, {a + 1}, 0x0000); }},
    };
    const Bytes intact = roboto();
    const std::unique_ptr<engine::FontFace> fallback = engine::FontFace::create(intact, "intact.ttf");
    ASSERT_NE(fallback, nullptr);
    const int a = glyphOf(intact, U'A');
    ASSERT_GT(a, 0);
    for (const Case& c : cases) {
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ahead ? ", started on workers" : ""));
            Bytes font = intact;
            c.damage(font, a);
            engine::LogCapture log;
            std::unique_ptr<engine::FontFace> face = engine::FontFace::create(font, "damaged.ttf");
            ASSERT_NE(face, nullptr);
            EXPECT_TRUE(log.lines().empty());
            constexpr char32_t kLacking = 0x10FFFD;
            if (ahead) face->prefetch(U"AZ\U0010FFFD", 30, 0);
            EXPECT_EQ(face->advance(U'A', 30), face->advance(kLacking, 30));
            EXPECT_EQ(&face->glyph(U'A', 30, 0), &face->glyph(kLacking, 30, 0));
            EXPECT_GT(face->glyph(U'Z', 30, 0).width, 0);
            face->setFallback(fallback.get());
            EXPECT_EQ(&face->faceFor(U'A'), fallback.get());
            face->glyphAt(a, 12, 2);
            const std::vector<std::string> lines = log.lines();
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) {
                                        return line.find("font \"damaged.ttf\" has a damaged glyph") != std::string::npos;
                                    }),
                      1);
        }
    }
}

// Components nest at most 8 levels below the glyph drawn, whichever glyph of a chain is asked
// for first (a glyph's answer is kept and reused for the glyphs that contain it).
TEST_F(FontCheckTest, ComponentsNestEightLevelsAtMostInAnyOrder) {
    Bytes font = roboto();
    std::vector<int> chain;
    for (char32_t c = U'A'; c <= U'J'; ++c) chain.push_back(glyphOf(font, c));
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) makeComposite(font, chain[i], {chain[i + 1]});
    for (const bool deepestFirst : {false, true}) {
        SCOPED_TRACE(deepestFirst ? "the deepest glyph asked first" : "the top glyph asked first");
        engine::FontCheck check(font);
        ASSERT_EQ(check.problem(), nullptr);
        std::vector<int> asked = chain;
        if (deepestFirst) std::reverse(asked.begin(), asked.end());
        for (const int g : asked) {
            // "A" holds 9 levels of components; "B" holds 8.
            if (g == chain[0]) EXPECT_NE(check.outlineProblem(g), nullptr);
            else EXPECT_EQ(check.outlineProblem(g), nullptr) << g;
        }
        EXPECT_NE(check.outlineProblem(chain[0]), nullptr);
    }
}

TEST_F(FontCheckTest, ALabelAskingForADamagedFontGetsTheDefault) {
    Bytes font = roboto();
    font.resize(font.size() / 2);
    ASSERT_TRUE(engine::FileUtils::instance().writeDataAtomically(dataDir_ + "/half.ttf",
                                                                  std::string(font.begin(), font.end())));
    engine::FontFace* chosen = engine::fontForFile(dataDir_ + "/half.ttf");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, engine::fontForFile(""));
}

}  // namespace
