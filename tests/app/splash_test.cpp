// The splash: the logo layer on top for the first frame, then the end action once.
#include "app/splash_layer.h"
#include "base/globals.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

constexpr const char* kLogo = "Menu/quorvane_logo_Portrait_i6.png";

// Building a splash clears fin_Splash, and a later splash then gets neither logo layer nor end
// action. Setting it before each test keeps the tests independent of their order.
class SplashTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fin_Splash = true;
    }
};

TEST_F(SplashTest, TheLogoLayerLiesAboveEverythingWithTheLogoCentred) {
    engine::Scene* scene = SplashLayer::scene(kLogo, [] {});
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* outer = dynamic_cast<SplashLayer*>(scene->getChildren()[0]);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->onFinish);
    ASSERT_EQ(outer->getChildrenCount(), 1u);
    // The same class is nested: the outer layer carries the end action, while the inner one only
    // holds the logo and has no action of its own.
    auto* logoLayer = dynamic_cast<SplashLayer*>(outer->getChildren()[0]);
    ASSERT_NE(logoLayer, nullptr);
    EXPECT_EQ(logoLayer->getLocalZOrder(), 100000);
    EXPECT_FALSE(logoLayer->onFinish);
    ASSERT_EQ(logoLayer->getChildrenCount(), 1u);
    auto* logo = dynamic_cast<engine::Sprite*>(logoLayer->getChildren()[0]);
    ASSERT_NE(logo, nullptr);
    // The order counts among siblings only, so -300 does not push the logo below the 100000 of its
    // own layer.
    EXPECT_EQ(logo->getLocalZOrder(), -300);
    // Half of the 750 by 1334 design size.
    EXPECT_EQ(logo->getPosition(), engine::Vec2(375, 667));
    EXPECT_EQ(logo->getScale(), 1.0f);
    EXPECT_EQ(logo->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(fin_Splash);
}

TEST_F(SplashTest, TheEndActionRunsOnceAfterTheLogoWasDrawn) {
    int runs = 0;
    std::size_t quadsBeforeTheAction = 0;
    runScene(SplashLayer::scene(kLogo, [&] {
        ++runs;
        // Read inside the action, so a count above zero shows that something had been drawn by the
        // time it ran.
        quadsBeforeTheAction = renderer_.quadCount();
    }));
    // The first frame has already passed within runScene, so the next one is the second.
    EXPECT_EQ(runs, 0) << "the first frame only shows the logo";
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_GT(quadsBeforeTheAction, 0u) << "the logo was drawn before the loading started";
    frames(5);
    EXPECT_EQ(runs, 1) << "a splash that stays in place does not load again";
}

TEST_F(SplashTest, TheSplashIsPlacedOncePerProcess) {
    // This first call uses up the flag; its scene is never run.
    SplashLayer::scene(kLogo, [] {});
    int runs = 0;
    engine::Scene* second = SplashLayer::scene(kLogo, [&] { ++runs; });
    ASSERT_EQ(second->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildren()[0]->getChildrenCount(), 0u) << "no logo layer the second time";
    runScene(second);
    // Three frames are more than a scheduled action would need to run.
    frames(3);
    EXPECT_EQ(runs, 0) << "nothing was scheduled";
}

TEST_F(SplashTest, AMissingLogoStillEndsTheSplash) {
    int runs = 0;
    // The action must not depend on the image, or a missing file would leave the game on the
    // splash.
    runScene(SplashLayer::scene("Menu/no_such_logo.png", [&] { ++runs; }));
    frames(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
