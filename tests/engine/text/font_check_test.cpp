// Damaged font files are refused before the rasteriser reads them, and a label asking for one
// gets the default font.
#include "engine/render/font_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/text/font_catalog.h"
#include "engine/text/font_face.h"
#include "tests/support/engine_test.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t u32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}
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

class FontCheckTest : public testing_support::EngineTest {
protected:
    Bytes roboto() { return engine::FileUtils::instance().getData("Font/Roboto-Bold.ttf"); }
};

TEST_F(FontCheckTest, ShippedFontsPass) {
    for (const char* file :
         {"Font/Roboto-Bold.ttf", "Font/Roboto-Medium.ttf", "Font/VL-Gothic-Regular.ttf", "Font/KleeOne-Regular.ttf",
          "Font/KanjiStrokeOrders.ttf"}) {
        const engine::FontCheck check = engine::checkFont(engine::FileUtils::instance().getData(file));
        EXPECT_EQ(check.problem, nullptr) << file << ": " << check.problem;
        EXPECT_GT(check.glyphCount, 0) << file;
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
        {"glyph locations past the outlines",
         [](Bytes& f) {
             const std::size_t loca = tableAt(f, "loca");
             for (std::size_t i = 0; i < 64; i += 4) put32(f, loca + 4 + i, 0x00FFFFF0);
         }},
        {"contours of a glyph past its end",
         [](Bytes& f) {
             const std::size_t glyf = tableAt(f, "glyf"), loca = tableAt(f, "loca");
             for (std::size_t g = 0; g < 40; ++g) put16(f, glyf + u32(f, loca + 4 * g), 0x7000);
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
        EXPECT_NE(engine::checkFont(font).problem, nullptr);
        engine::LogCapture log;
        EXPECT_EQ(engine::FontFace::create(font, "damaged.ttf"), nullptr);
        EXPECT_TRUE(log.contains("font \"damaged.ttf\" is damaged")) << (log.lines().empty() ? "" : log.lines()[0]);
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
