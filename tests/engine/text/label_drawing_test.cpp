// What a label hands the renderer: glyph quads from shared atlases, in its colours, with
// effects beneath, and no rasterising for text already drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/log.h"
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

TEST_F(LabelDrawing, LabelsOfOneFontShareOneTextureAtEverySize) {
    // Like a row of the level list: numbers with an outline, kana and readings.
    Node* row = Node::create();
    Label* number = text("12", 45);
    number->enableOutline(Color4B::BLACK, 1);
    row->addChild(number);
    row->addChild(text("か", 30));
    row->addChild(text("ka", 28));
    row->addChild(Label::createWithTTF("と", "Font/Mplus1-Medium.otf", 50));
    std::vector<Quad> quads = drawn(row);
    EXPECT_EQ(quads.size(), 2u + 2u + 1u + 2u + 1u);
    EXPECT_EQ(renderer_.drawCallsLastFrame(), 1u);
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
    long mentions = std::count_if(log.lines().begin(), log.lines().end(),
                                  [](const std::string& line) { return line.find("NoSuchFont") != std::string::npos; });
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(first->getContentSize(), text("abc")->getContentSize());
    EXPECT_EQ(second->getContentSize(), text("abc")->getContentSize());
    EXPECT_EQ(drawn(first).size(), 3u);
}

TEST_F(LabelDrawing, SystemFontNamesPickAFontFileOrTheDefault) {
    Size fallback = text("Kana")->getContentSize();
    Size bold = Label::createWithTTF("Kana", "Font/Mplus1-Bold.otf", 30)->getContentSize();
    ASSERT_NE(bold, fallback);
    EXPECT_EQ(Label::createWithSystemFont("Kana", "Mplus1-Bold", 30)->getContentSize(), bold);
    EXPECT_EQ(Label::createWithSystemFont("Kana", "Arial", 30)->getContentSize(), fallback);
}

}  // namespace
