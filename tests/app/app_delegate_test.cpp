// Start-up: the handlers in order, the splash for one frame, then the loading and the main menu.
#include "app/app_delegate.h"
#include "base/globals.h"
#include "engine/base/log.h"
#include "engine/native/ad_plugin.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "services/sound.h"
#include "tests/support/engine_test.h"

namespace {

// Start-up changes process-wide state: the splash flag, the sprite frame cache and the sound list.
// The fixture resets them so that each test sees a first start, whatever ran before it.
class AppDelegateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fin_Splash = true;
        engine::SpriteFrameCache::instance().removeAll();
        pDictionarySoundList.clear();
    }
    void TearDown() override {
        // The ad plug-in's listener and provider are static and would otherwise carry over into
        // later tests. These resets run before the base class takes the engine set-up down.
        engine::AdPlugin::setListener(nullptr);
        engine::AdPlugin::setProvider(nullptr);
        engine::SpriteFrameCache::instance().removeAll();
        pDictionarySoundList.clear();
        EngineTest::TearDown();
    }
    static std::string screenOf(const engine::Scene* scene) {
        // A null or childless scene gives an empty name, so a missing screen fails the comparison
        // instead of crashing the test.
        return scene && scene->getChildrenCount() > 0 ? scene->getChildren()[0]->className() : "";
    }

    AppDelegate app_;
};

TEST_F(AppDelegateTest, TheStartHandlerFitsTheScreenAndRunsTheSplash) {
    engine::LogCapture log;
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    // Stops the test here if nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front(), "ads: init") << "the ad plug-in comes first";
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.getView(), &view_) << "the platform's view is kept";
    // The float nearest to 1/60, that is sixty frames a second.
    EXPECT_FLOAT_EQ(director.getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(view_.getResolutionPolicy(), engine::ResolutionPolicy::EXPAND);
    EXPECT_EQ(view_.getDesignResolutionSize(), engine::Size(750, 1334));

    // Start-up is spread over three frames, checked one at a time: the first shows the splash with
    // the sound list still empty, the second loads sounds and sprite frames, and the third runs
    // the main menu.
    frames(1);
    engine::Scene* splash = director.getRunningScene();
    EXPECT_EQ(screenOf(splash), "SplashLayer");
    EXPECT_TRUE(pDictionarySoundList.empty()) << "nothing is loaded before the logo is drawn";

    frames(1);
    EXPECT_FALSE(pDictionarySoundList.empty());
    EXPECT_NE(engine::SpriteFrameCache::instance().getSpriteFrameByName("boton00.png"), nullptr);
    frames(1);
    EXPECT_EQ(screenOf(director.getRunningScene()), "mainMenu") << "no transition";
}

TEST_F(AppDelegateTest, WithoutAViewTheGameMakesItsOwn) {
    // Takes away the view the fixture provides, so that the launch has to create one.
    engine::Director::instance().setView(nullptr);
    app_.applicationDidFinishLaunching();
    const engine::View* view = engine::Director::instance().getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Quorvane");
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXPAND);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundOnlyStopAndStartTheLoop) {
    app_.applicationDidEnterBackground();
    // The loop has to be seen stopped first; otherwise the check after the return to the
    // foreground would prove nothing.
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    app_.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
}

TEST_F(AppDelegateTest, TheContextAsksForEightBitColourAndNoMultisampling) {
    // Each field is preset to a value other than the expected one, so an attribute that
    // initGLContextAttrs left untouched would fail its check.
    engine::View::setGLContextAttrs(engine::GLContextAttrs{1, 1, 1, 1, 1, 1, 4});
    app_.initGLContextAttrs();
    const engine::GLContextAttrs attrs = engine::View::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

}  // namespace
