// Glyphs rasterised ahead on workers are the glyphs rasterised on the spot, and they enter the
// atlas in the order they are asked for, so every atlas page is the page a serial run makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/text/font_face.h"
#include "tests/support/engine_test.h"

namespace {

using engine::FontFace;

class GlyphPrefetch : public testing_support::EngineTest {
protected:
    static std::unique_ptr<FontFace> face(const char* file) {
        return FontFace::create(engine::FileUtils::instance().getData(file), file);
    }
};

void expectSameAtlas(const FontFace& ahead, const FontFace& serial) {
    ASSERT_EQ(ahead.atlas().pageCount(), serial.atlas().pageCount());
    for (std::size_t page = 0; page < serial.atlas().pageCount(); ++page) {
        const engine::Texture* a = ahead.atlas().page(static_cast<int>(page));
        const engine::Texture* s = serial.atlas().page(static_cast<int>(page));
        EXPECT_EQ(a->getPixelsWide(), s->getPixelsWide());
        EXPECT_TRUE(a->pixels() == s->pixels()) << "page " << page;
    }
}

void expectSameGlyph(const engine::AtlasGlyph& a, const engine::AtlasGlyph& s) {
    EXPECT_EQ(a.page, s.page);
    EXPECT_EQ(a.x, s.x);
    EXPECT_EQ(a.y, s.y);
    EXPECT_EQ(a.width, s.width);
    EXPECT_EQ(a.height, s.height);
    EXPECT_EQ(a.offsetX, s.offsetX);
    EXPECT_EQ(a.offsetY, s.offsetY);
}

// Each shipped font, at sizes and outline widths the screens use and enough glyphs to grow a
// page; the glyphs are asked for in the reverse of the order they were started in, some twice,
// and some never started.
TEST_F(GlyphPrefetch, GlyphsFromWorkersMatchGlyphsRasterisedOnTheSpot) {
    const struct Case {
        const char* font;
        std::u32string started, asked;
        float size;
        int outline;
    } cases[] = {
        {"Font/Roboto-Medium.ttf", U"Level 27 stars", U"srats 72 leveL x", 30, 0},
        {"Font/Roboto-Bold.ttf", U"Hiragana Katakana", U"anakataK anagariH", 80, 3},
        {"Font/VL-Gothic-Regular.ttf", U"あいうえおかきくけこアイウエオ", U"オエウイアこけくきかおえういあ", 30, 1},
        {"Font/KleeOne-Regular.ttf", U"さしすせそ", U"そせすしさた", 140.25f, 0},
        {"Font/KanjiStrokeOrders.ttf", U"日本語", U"語本日", 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const std::unique_ptr<FontFace> ahead = face(c.font), serial = face(c.font);
        ASSERT_TRUE(ahead && serial);
        ahead->prefetch(c.started, c.size, c.outline);
        for (char32_t ch : c.asked)
            expectSameGlyph(ahead->glyph(ch, c.size, c.outline), serial->glyph(ch, c.size, c.outline));
        expectSameAtlas(*ahead, *serial);
    }
}

// Kana in a Latin font are rasterised by its fallback, into the fallback's atlas.
TEST_F(GlyphPrefetch, GlyphsTheFontLacksAreStartedOnItsFallback) {
    const std::unique_ptr<FontFace> latin = face("Font/Roboto-Medium.ttf"), kana = face("Font/VL-Gothic-Regular.ttf");
    const std::unique_ptr<FontFace> serialLatin = face("Font/Roboto-Medium.ttf"),
                                    serialKana = face("Font/VL-Gothic-Regular.ttf");
    latin->setFallback(kana.get());
    serialLatin->setFallback(serialKana.get());
    const std::u32string text = U"ka か ki き";
    latin->prefetch(text, 28, 0);
    for (char32_t ch : text) {
        FontFace& owner = latin->faceFor(ch);
        FontFace& serialOwner = serialLatin->faceFor(ch);
        EXPECT_EQ(&owner == kana.get(), &serialOwner == serialKana.get());
        expectSameGlyph(owner.glyph(ch, 28, 0), serialOwner.glyph(ch, 28, 0));
    }
    expectSameAtlas(*latin, *serialLatin);
    expectSameAtlas(*kana, *serialKana);
}

// A face that goes while its glyphs are being rasterised waits for them: nothing reads its
// font data after it is freed.
TEST_F(GlyphPrefetch, AFaceGoingWithGlyphsUnderWayWaitsForThem) {
    const std::vector<std::uint8_t> bytes = engine::FileUtils::instance().getData("Font/VL-Gothic-Regular.ttf");
    for (int round = 0; round < 8; ++round) {
        std::unique_ptr<FontFace> kana = FontFace::create(bytes, "kana.ttf");
        ASSERT_TRUE(kana);
        kana->prefetch(U"あいうえおかきくけこさしすせそ", 120.f + static_cast<float>(round), 2);
    }
}

}  // namespace
