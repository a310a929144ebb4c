// The pen face and the stroke-order face are cut down to the kana of the kana table at build
// time: every kana a level shows must still have its glyph in both.
#include <stb_truetype.h>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/text/text_utf8.h"
#include "kana/kana_font.h"
#include "kana/symbol.h"
#include "tests/support/engine_test.h"

class KanaFontsTest : public testing_support::EngineTest {};

TEST_F(KanaFontsTest, EveryKanaOfTheTableHasItsGlyphInThePenAndStrokeFaces) {
    for (const char* file : {kPenKanaFont, "Font/KanjiStrokeOrders.ttf"}) {
        const std::vector<std::uint8_t> bytes = engine::FileUtils::instance().getData(file);
        stbtt_fontinfo font;
        ASSERT_TRUE(stbtt_InitFont(&font, bytes.data(), 0)) << file;
        int kana = 0;
        for (int row = 1; row <= 27; ++row) {
            for (int vowel = 0; vowel < 5; ++vowel) {
                for (int kind : {TS_HIRAGANA, TS_KATAKANA}) {
                    for (char32_t c : engine::decodeUtf8(Symbol::getSymbol(kind, row, vowel))) {
                        EXPECT_NE(stbtt_FindGlyphIndex(&font, static_cast<int>(c)), 0)
                            << file << " lacks U+" << std::hex << static_cast<int>(c);
                        ++kana;
                    }
                }
            }
        }
        EXPECT_GT(kana, 200) << "the kana table was not read";
    }
}
