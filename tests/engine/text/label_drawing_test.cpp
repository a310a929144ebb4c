// What a label hands the renderer: glyph quads from shared atlases, in its colours, with
// effects beneath, and no rasterising for text already drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/text/font_catalog.h"
#include "engine/text/font_face.h"
#include "engine/text/label.h"
#include "tests/engine/text/label_fixture.h"

using namespace engine;
using text_test::Box;
using text_test::boxOf;

namespace {

class LabelDrawing : public text_test::LabelTest {};

TEST_F(LabelDrawing, TextAlreadyDrawnIsNotRasterisedAgain) {
    // A size no other test uses, so that these glyphs are new to the process.
    Label* label = text("キャッシュ cache", 33.5f);
    std::size_t before = Label::rasterisedGlyphCount();
    drawn(label);
    std::size_t afterFirst = Label::rasterisedGlyphCount();
    EXPECT_EQ(afterFirst - before, 9u);  // キ ャ ッ シ ュ c a h e

    drawn(label);
    drawn(text("キャッシュ cache", 33.5f));
    label->setString("cache キャッシュ");
    drawn(label);
    EXPECT_EQ(Label::rasterisedGlyphCount(), afterFirst);

    label->setString("cached");
    drawn(label);
    EXPECT_EQ(Label::rasterisedGlyphCount(), afterFirst + 1);  // only the "d"
}

TEST_F(LabelDrawing, GlyphsAreRasterisedAtTheSizeTheFrameShowsThem) {
    // The label keeps its box in points while the frame refits; each draw after a refit
    // rasterises anew, one atlas pixel to one frame pixel, outlines at the outline's width in
    // frame pixels. A size no other test uses, so that these glyphs are new to the process.
    const struct {
        float width, height, scale;
    } frames[] = {{750, 1334, 1}, {1500, 2668, 2}, {1125, 2001, 1.5f}, {750, 1334, 1}};
    Label* label = text("Ag", 31.5f);
    label->enableOutline(Color4B::BLACK, 2);
    const Size box = label->getContentSize();
    float textHeightAtOne = 0;
    for (const auto& f : frames) {
        setFrameSize(f.width, f.height);
        const std::size_t before = Label::rasterisedGlyphCount();
        std::vector<Quad> quads = drawnInBox(label);
        const bool seenBefore = &f != frames && f.scale == 1;
        EXPECT_EQ(Label::rasterisedGlyphCount() - before, seenBefore ? 0u : 4u) << f.width;  // A, g and their outlines
        EXPECT_EQ(label->getContentSize().width, box.width) << f.width;
        EXPECT_EQ(label->getContentSize().height, box.height) << f.width;
        ASSERT_EQ(quads.size(), 4u) << f.width;
        const Texture* atlas = renderer_.batches().front().texture;
        for (const Quad& quad : quads) {
            const QuadVertex* c = quad.corners;
            EXPECT_FLOAT_EQ((c[1].u - c[0].u) * static_cast<float>(atlas->getPixelsWide()), c[1].x - c[0].x) << f.width;
            EXPECT_FLOAT_EQ((c[0].v - c[2].v) * static_cast<float>(atlas->getPixelsHigh()), c[2].y - c[0].y) << f.width;
        }
        // The outline grows the glyph by its width on each side, in frame pixels.
        const Box outlineA = boxOf(quads[0]), textA = boxOf(quads[2]);
        EXPECT_FLOAT_EQ(outlineA.maxY - outlineA.minY - (textA.maxY - textA.minY), 2 * 2 * f.scale) << f.width;
        // The same glyph in frame pixels: as tall as the scale makes it, within the pixel
        // a rasteriser rounds its box to.
        if (f.scale == 1) textHeightAtOne = textA.maxY - textA.minY;
        EXPECT_NEAR(textA.maxY - textA.minY, textHeightAtOne * f.scale, 1.0f) << f.width;
    }
}

TEST_F(LabelDrawing, LabelsOfOneFontShareOneTextureAtEverySize) {
    // Like a row of the level list: numbers with an outline and readings; then the kana, which
    // the default font draws from its fallback, as the fallback's own labels do.
    const struct {
        const char* what;
        std::vector<Label*> labels;
        std::size_t quads;  // the first label's outline, then every label's glyphs
    } rows[] = {
        {"Latin", {text("12", 45), text("ka", 28), Label::createWithTTF("Kana", "Font/Roboto-Medium.ttf", 50)},
         2 + 2 + 2 + 4},
        {"kana", {text("か", 30), Label::createWithTTF("と", "Font/VL-Gothic-Regular.ttf", 50)}, 1 + 1 + 1},
    };
    for (const auto& r : rows) {
        Node* row = Node::create();
        for (Label* label : r.labels) row->addChild(label);
        r.labels[0]->enableOutline(Color4B::BLACK, 1);
        EXPECT_EQ(drawn(row).size(), r.quads) << r.what;
        EXPECT_EQ(renderer_.drawCallsLastFrame(), 1u) << r.what;
    }
}

TEST_F(LabelDrawing, GlyphsALatinFontLacksComeFromTheFallbackFont) {
    Label* mixed = Label::createWithTTF("ka か", "Font/Roboto-Bold.ttf", 40);
    Label* kana = Label::createWithTTF("か", "Font/VL-Gothic-Regular.ttf", 40);
    const std::vector<Quad> quads = drawn(mixed);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(renderer_.drawCallsLastFrame(), 2u);  // the Latin font's atlas, then the fallback's
    const std::vector<Quad> alone = drawn(kana);
    ASSERT_EQ(alone.size(), 1u);
    const Box inMixed = boxOf(quads[2]), own = boxOf(alone[0]);
    EXPECT_NEAR(inMixed.maxX - inMixed.minX, own.maxX - own.minX, 1e-3);  // the same glyph image
    EXPECT_NEAR(inMixed.maxY - inMixed.minY, own.maxY - own.minY, 1e-3);
    // Their advances are the fallback's: kana alone measure as in the fallback font.
    EXPECT_FLOAT_EQ(Label::createWithTTF("かな", "Font/Roboto-Bold.ttf", 40)->getContentSize().width,
                    Label::createWithTTF("かな", "Font/VL-Gothic-Regular.ttf", 40)->getContentSize().width);
}

TEST_F(LabelDrawing, ColourIsTheTextColourTintedByTheNodeAndFaded) {
    Label* label = text("x");
    label->setTextColor(Color4B(200, 100, 50, 255));
    label->setColor(Color3B(255, 128, 255));
    label->setOpacity(128);
    std::vector<Quad> quads = drawn(label);
    ASSERT_EQ(quads.size(), 1u);
    // Straight (200, 50, 50) at alpha 128/255, premultiplied.
    const QuadVertex& v = quads[0].corners[0];
    EXPECT_NEAR(v.r, 100, 1);
    EXPECT_NEAR(v.g, 25, 1);
    EXPECT_NEAR(v.b, 25, 1);
    EXPECT_NEAR(v.a, 128, 1);
}

TEST_F(LabelDrawing, ShadowAndOutlineAreDrawnBeneathTheGlyphs) {
    Label* label = text("Hi", 40);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->enableOutline(Color4B(255, 0, 0, 255), 2);
    label->enableShadow(Color4B(0, 0, 255, 255), Size(4, -4));
    std::vector<Quad> quads = drawnInBox(label);
    ASSERT_EQ(quads.size(), 6u);
    for (int i = 0; i < 2; ++i) {
        Box shadow = boxOf(quads[i]), outline = boxOf(quads[2 + i]), glyph = boxOf(quads[4 + i]);
        EXPECT_EQ(quads[i].corners[0].b, 255);          // the shadow first
        EXPECT_EQ(quads[2 + i].corners[0].r, 255);      // then the outline
        EXPECT_EQ(quads[2 + i].corners[0].g, 0);
        EXPECT_EQ(quads[4 + i].corners[0].g, 255);      // the glyph on top
        EXPECT_NEAR(shadow.minX - outline.minX, 4, 1e-3);
        EXPECT_NEAR(shadow.minY - outline.minY, -4, 1e-3);
        EXPECT_NEAR(glyph.minX - outline.minX, 2, 1e-3);
        EXPECT_NEAR(outline.maxY - glyph.maxY, 2, 1e-3);
    }
    label->disableEffects();
    EXPECT_EQ(drawnInBox(label).size(), 2u);
}

TEST_F(LabelDrawing, MissingFontFallsBackToTheDefaultWithOneLogLine) {
    LogCapture log;
    Label* first = Label::createWithTTF("abc", "Font/NoSuchFont.ttf", 30);
    Label* second = Label::createWithTTF("abc", "Font/NoSuchFont.ttf", 30);
    const std::vector<std::string> lines = log.lines();
    long mentions = std::count_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.find("NoSuchFont") != std::string::npos; });
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(first->getContentSize(), text("abc")->getContentSize());
    EXPECT_EQ(second->getContentSize(), text("abc")->getContentSize());
    EXPECT_EQ(drawn(first).size(), 3u);
}

// A font read ahead on a worker thread is the font the labels get; a damaged one is refused as
// it would have been, and its labels get the default font.
TEST_F(LabelDrawing, PreloadedFontsAreTheFontsReadOnTheSpot) {
    const std::string path = FileUtils::instance().fullPathForFilename("Font/Roboto-Bold.ttf");
    const std::unique_ptr<FontFace> direct = FontFace::create(FileUtils::instance().getData(path), path);
    ASSERT_TRUE(direct);
    preloadFontFile("Font/Roboto-Bold.ttf");
    FontFace* preloaded = fontForFile("Font/Roboto-Bold.ttf");
    ASSERT_NE(preloaded, nullptr);
    for (char32_t c : U"Kana") {
        if (c) {
            EXPECT_FLOAT_EQ(preloaded->advance(c, 30), direct->advance(c, 30));
        }
    }

    const std::string broken = FileUtils::instance().getWritablePath() + "broken.ttf";
    ASSERT_TRUE(FileUtils::instance().writeDataAtomically(broken, std::string(4096, 'x')));
    LogCapture log;
    preloadFontFile(broken);
    EXPECT_EQ(Label::createWithTTF("abc", broken, 30)->getContentSize(), text("abc")->getContentSize());
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(LabelDrawing, SystemFontNamesPickAFontFileOrTheDefault) {
    Size fallback = text("Kana")->getContentSize();
    Size bold = Label::createWithTTF("Kana", "Font/Roboto-Bold.ttf", 30)->getContentSize();
    ASSERT_NE(bold, fallback);
    EXPECT_EQ(Label::createWithSystemFont("Kana", "Roboto-Bold", 30)->getContentSize(), bold);
    EXPECT_EQ(Label::createWithSystemFont("Kana", "Arial", 30)->getContentSize(), fallback);
}

}  // namespace
