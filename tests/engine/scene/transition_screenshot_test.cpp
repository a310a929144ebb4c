// The two scene transitions, read back as real pixels at points of their way.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "tests/support/offscreen_scene.h"

using namespace engine;
using render_test::near;
using render_test::Pixel;

namespace {

Scene* plainScene(Color4B colour) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(colour));
    return scene;
}

// Within `tolerance` per channel: a frame's step moves a transition by a few units.
::testing::AssertionResult roughly(Pixel expected, Pixel actual, int tolerance) {
    auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (close(expected.r, actual.r) && close(expected.g, actual.g) && close(expected.b, actual.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected about " << expected << ", drew " << actual;
}

class TransitionShot : public render_test::OffscreenSceneTest {
protected:
    // Runs a red scene, then starts the transition `make` builds to a green scene, and steps into it.
    // (Built only now: a scene nobody holds is freed at the end of a frame.)
    void start(const std::function<TransitionScene*(Scene*)>& make) {
        present(plainScene(Color4B(255, 0, 0, 255)));
        Director::instance().replaceScene(make(plainScene(Color4B(0, 255, 0, 255))));
        frames(1);  // the transition becomes the running scene
    }
    // Steps until the transition has run for `seconds`, then shoots.
    void shootAt(float seconds) {
        auto* transition = dynamic_cast<TransitionScene*>(Director::instance().getRunningScene());
        ASSERT_NE(transition, nullptr);
        while (transition->getElapsed() + 1e-4f < seconds) frames(1);
        shoot();
    }
};

TEST_F(TransitionShot, FadeGoesThroughItsColourHalfWay) {
    start([](Scene* in) { return TransitionFade::create(1.2f, in, Color3B::WHITE); });
    shootAt(0.3f);
    EXPECT_TRUE(roughly({255, 127, 127}, at({375, 667}), 12)) << "a quarter: red half way to white";
    shootAt(0.6f);
    EXPECT_TRUE(roughly({255, 255, 255}, at({375, 667}), 12)) << "half way: the fade colour alone";
    shootAt(0.9f);
    EXPECT_TRUE(roughly({127, 255, 127}, at({375, 667}), 12)) << "three quarters: green half way from white";
    frames(80);
    shoot();
    EXPECT_TRUE(near({0, 255, 0}, at({375, 667})));
}

TEST_F(TransitionShot, FlipTurnsTheOldSceneAwayThenTheNewOneIn) {
    start([](Scene* in) { return TransitionFlipX::create(1.2f, in, TransitionFlipX::Orientation::RIGHT_OVER); });
    shootAt(0.3f);
    EXPECT_TRUE(near({255, 0, 0}, at({375, 667}))) << "the old scene, turned part way";
    EXPECT_FALSE(near({255, 0, 0}, at({10, 667}))) << "narrowed: its edge has left the frame's side";
    shootAt(0.6f);
    EXPECT_FALSE(near({255, 0, 0}, at({375, 667}))) << "half way: the old scene is edge-on";
    EXPECT_FALSE(near({0, 255, 0}, at({375, 667}))) << "and the new one not yet in";
    shootAt(0.9f);
    EXPECT_TRUE(near({0, 255, 0}, at({375, 667}))) << "the new scene turning in";
    frames(80);
    shoot();
    EXPECT_TRUE(near({0, 255, 0}, at({10, 667})));
}

}  // namespace
