/*
 * Checks the backgrounds and effects that FondoLayer and Effects attach to a layer, by inserting
 * them and then searching the node tree for what appeared. Draw order, size, position, colour and
 * texture settings are read from the nodes found, while movement, bursts and tints are checked by
 * advancing the clock by set amounts. Each test starts from a fresh empty layer, so the first node
 * of a type is the one just inserted, unless the test itself inserts more than once.
 */
#include <gmock/gmock.h>

#include "base/multi_resolucion.h"
#include "base/visible_rect.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "tests/support/menu_fixture.h"
#include "ui/effects.h"
#include "ui/fondo_layer.h"
#include "ui/parallax_node.h"

namespace {

using engine::Color4F;
using engine::Vec2;
using menu_test::childrenWithTag;
using menu_test::findFirst;

class FondoEffectsTest : public menu_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        layer_ = runEmptyLayer();
    }

    // A particle definition with its own colours, in the test's writable directory.
    std::string particleFile() const {
        // Every colour channel has a value of its own, 0.1 to 0.4 for the start and 0.5 to 0.8 for
        // the finish, so a swapped channel or a mixed-up start and finish shows in the comparison.
        // The texture is given by its full path because the definition is written to the writable
        // directory, away from the picture.
        engine::ValueMap definition{{"maxParticles", 20},        {"duration", -1.0},
                                    {"particleLifespan", 1.0},   {"startColorRed", 0.1},
                                    {"startColorGreen", 0.2},    {"startColorBlue", 0.3},
                                    {"startColorAlpha", 0.4},    {"finishColorRed", 0.5},
                                    {"finishColorGreen", 0.6},   {"finishColorBlue", 0.7},
                                    {"finishColorAlpha", 0.8},   {"textureFileName", engine::FileUtils::instance().fullPathForFilename("Particle/stars.png")}};
        const std::string path = engine::FileUtils::instance().getWritablePath() + "burst.plist";
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not
        // compile in a function that returns a string.
        EXPECT_TRUE(engine::writeDictionaryFile(definition, path));
        return path;
    }

    engine::Layer* layer_ = nullptr;
};

TEST_F(FondoEffectsTest, PlainBackgroundSitsBehindEverythingAtTheCentre) {
    FondoLayer::insertFondo(layer_, "Juego/fondo.png");
    auto* fondo = findFirst<engine::Sprite>(layer_);
    ASSERT_NE(fondo, nullptr);
    EXPECT_EQ(fondo->getLocalZOrder(), -10000);
    EXPECT_EQ(fondo->getPosition(), VisibleRect::centerREAL());
    // A node added later at -9999, just one step above the background, must still come after it in
    // the child list.
    layer_->addChild(engine::Node::create(), -9999);
    EXPECT_EQ(layer_->getChildren().front(), fondo);
}

// Beyond the picture, on a frame wider than 3:4, a layer of the picture's edge colour fills the
// sides: also for a picture drawn before, whose pixels have gone to the GPU.
TEST_F(FondoEffectsTest, TheSidesOfAWideFrameTakeThePicturesEdgeColourOnceItWasDrawn) {
    // 1920 by 1080 is about 1.78 wide to high, well beyond 3:4 (0.75), so the picture leaves room
    // at both sides. The frame size is set before the resolution is worked out from it.
    setFrameSize(1920, 1080);
    MultiResolucion::inicialization(750, 1334, true);
    // Looks only at direct children and gives null when there is no colour layer, so the sides of
    // a nested layer are not mistaken for those of its parent.
    const auto sidesOf = [](engine::Node* layer) -> const engine::ColorLayer* {
        for (engine::Node* child : layer->getChildren())
            if (auto* sides = dynamic_cast<engine::ColorLayer*>(child)) return sides;
        return nullptr;
    };
    FondoLayer::insertFondo(layer_, "Juego/fondo.png");
    const engine::ColorLayer* first = sidesOf(layer_);
    ASSERT_NE(first, nullptr);
    // Rules out black, so that the equality at the end cannot pass merely because both layers
    // stayed black.
    EXPECT_NE(first->getColor(), engine::Color3B::BLACK);
    findFirst<engine::Sprite>(layer_)->getTexture()->releaseReloadablePixels();  // as a draw does
    // The second background goes on a layer of its own, so sidesOf finds the new colour layer and
    // not the first one.
    engine::Layer* next = engine::Layer::create();
    layer_->addChild(next);
    FondoLayer::insertFondo(next, "Juego/fondo.png");
    const engine::ColorLayer* again = sidesOf(next);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getColor(), first->getColor());
}

TEST_F(FondoEffectsTest, MissingBackgroundAddsNothing) {
    FondoLayer::insertFondo(layer_, "Juego/no-such-picture.png");
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_F(FondoEffectsTest, TiledStripScrollsDownOnlyWhenAsked) {
    const struct {
        bool scroll;
        // Movement is along y, which points up: -50 in two seconds is 25 units a second downwards.
        float movedAfterTwoSeconds;
    } cases[] = {{false, 0}, {true, -50}};
    for (const auto& c : cases) {
        // Drops the strip of the previous case; otherwise findFirst could return the old holder.
        layer_->removeAllChildren();
        FondoLayer::insertFondo(layer_, "Juego/fondo.png", 1.0f, true, true, c.scroll);
        auto* holder = findFirst<ParallaxNode>(layer_);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getLocalZOrder(), -10000);
        auto* strip = findFirst<engine::Sprite>(holder);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getContentSize(), engine::Size(160, 5000));
        // The strip is 5000 high, and the picture fills it by repeating, which needs this wrap
        // mode.
        EXPECT_EQ(strip->getTexture()->getWrap(), engine::Texture::Wrap::REPEAT);
        EXPECT_EQ(strip->getTexture()->getFilter(), engine::Texture::Filter::NEAREST);
        // The strip's origin is taken through world space into the layer's space. The scrolling
        // action runs on the holder, so the strip's own position inside it need not change and
        // would not show the movement.
        const float start = layer_->convertToNodeSpace(strip->convertToWorldSpace(Vec2(0, 0))).y;
        advance(2.0f);
        const float now = layer_->convertToNodeSpace(strip->convertToWorldSpace(Vec2(0, 0))).y;
        EXPECT_NEAR(now - start, c.movedAfterTwoSeconds, 0.01) << c.scroll;
        // The action is still running after two seconds, so the scroll is not a single short move;
        // without scrolling there is none at all.
        EXPECT_EQ(holder->getNumberOfRunningActions(), c.scroll ? 1u : 0u);
    }
}

TEST_F(FondoEffectsTest, RasterCoversTheVisibleSizeFaintlyAboveTheContent) {
    FondoLayer::insertFondoRaster(layer_);
    auto* raster = findFirst<engine::Sprite>(layer_);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->getLocalZOrder(), 10000);
    // Opacity runs from 0 to 255, so 50 is about a fifth.
    EXPECT_EQ(raster->getOpacity(), 50);
    EXPECT_EQ(raster->getContentSize(), engine::Director::instance().getVisibleSize());
    EXPECT_EQ(raster->getPosition(), VisibleRect::center());
}

TEST_F(FondoEffectsTest, PreLoadPutsTheImageInTheFrameCacheUnderItsName) {
    FondoLayer::preLoad("Particle/stars.png");
    // The cache key is the same path that was passed to preLoad, folder included.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName("Particle/stars.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().size, engine::Size(64, 64));
}

TEST_F(FondoEffectsTest, ParticlesFromAFileReplaceTheEarlierOneAndTakeTheirColourSet) {
    const std::string file = particleFile();
    const struct {
        int colourSet;
        Color4F start, end;
    } cases[] = {
        {0, {0.8f, 0, 0, 0.75f}, {0.8f, 0, 0, 0.15f}},
        {4, {0, 0.9f, 0.9f, 0.85f}, {0, 0.8f, 0.8f, 0.85f}},
        {7, {0.9f, 0.9f, 0.9f, 0.95f}, {0.9f, 0.9f, 0.9f, 0.65f}},
        {8, {0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}},  // the file's own
        {-1, {0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}},
    };
    for (const auto& c : cases) {
        // The layer is not emptied between cases. Finding exactly one node with the particle tag
        // after each call is what proves that the earlier effect was removed.
        Effects::insertParticleEffectFromFile(layer_, Vec2(100, 200), file, c.colourSet);
        std::vector<engine::Node*> effects = childrenWithTag(layer_, Effects::kTagParticulas);
        ASSERT_EQ(effects.size(), 1u) << c.colourSet;
        auto* particles = dynamic_cast<engine::ParticleSystem*>(effects[0]);
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->getPosition(), Vec2(100, 200));
        const Color4F start = particles->config().startColor, end = particles->config().endColor;
        // Compares the start pair first, then the end pair. Sets 0, 4 and 7 must override the
        // file's colours; 8 and -1 must leave them as written by particleFile.
        for (auto [got, want] : {std::pair{start, c.start}, std::pair{end, c.end}}) {
            EXPECT_FLOAT_EQ(got.r, want.r) << c.colourSet;
            EXPECT_FLOAT_EQ(got.g, want.g) << c.colourSet;
            EXPECT_FLOAT_EQ(got.b, want.b) << c.colourSet;
            EXPECT_FLOAT_EQ(got.a, want.a) << c.colourSet;
        }
    }
}

TEST_F(FondoEffectsTest, BuiltInEffectIsAHalfSecondBurstOfTenStars) {
    Effects::insertParticleEffect(layer_, Vec2(300, 400), 40, engine::Color3B(255, 0, 51));
    auto* particles = findFirst<engine::ParticleSystem>(layer_);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getLocalZOrder(), 10000);
    EXPECT_EQ(particles->config().totalParticles, 10);
    EXPECT_FLOAT_EQ(particles->config().duration, 0.5f);
    EXPECT_FLOAT_EQ(particles->config().startSize, 40);
    // The blue of the colour argument ends up in the start colour's variance, scaled to 0..1: 51 /
    // 255 = 0.2.
    EXPECT_FLOAT_EQ(particles->config().startColorVar.b, 0.2f);
    // The duration is 0.5 s: at 0.4 s the system still emits, and at 0.4 + 0.2 = 0.6 s it has
    // stopped.
    advance(0.4f);
    EXPECT_TRUE(particles->isActive());
    advance(0.2f);
    EXPECT_FALSE(particles->isActive());
}

TEST_F(FondoEffectsTest, RedFlashTintsAndComesBackInOneSecond) {
    engine::Node* node = engine::Node::create();
    layer_->addChild(node);
    Effects::insertEffect1(node);
    // Half a second is the turning point, where the tint is fully red; the second half leads back
    // to white.
    advance(0.5f);
    EXPECT_EQ(node->getColor(), engine::Color3B(255, 0, 0));
    advance(0.5f);
    EXPECT_EQ(node->getColor(), engine::Color3B::WHITE);
}

}  // namespace
