// A frame that would repeat the last one is not drawn; a change from any source is drawn in
// the next frame, and shows in it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::Vec2;

// Counts the frames begun and keeps the last one's quads.
class CountingRenderer : public engine::NullRenderer {
public:
    void beginFrame(engine::Size size, engine::Color4F clear) override {
        ++frames;
        NullRenderer::beginFrame(size, clear);
    }
    std::vector<std::uint8_t> contents() const {
        std::vector<std::uint8_t> bytes;
        for (const Batch& batch : batches()) {
            const auto* first = reinterpret_cast<const std::uint8_t*>(batch.quads.data());
            bytes.insert(bytes.end(), first, first + batch.quads.size() * sizeof(engine::Quad));
        }
        return bytes;
    }
    int frames = 0;
};

// A screen of one colour layer with a label on it; the layer answers touches by turning red.
struct Screen {
    engine::ColorLayer* layer = nullptr;
    engine::Label* label = nullptr;
};

class FrameSkipTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::instance().setRenderer(&counter_);
        showScreen();
    }
    void TearDown() override {
        Director::instance().setRenderer(nullptr);
        EngineTest::TearDown();
    }

    // A fresh scene with the screen on it, entered and drawn.
    void showScreen() {
        engine::Scene* scene = engine::Scene::create();
        screen_.layer = engine::ColorLayer::create(Color4B(20, 40, 60, 255), 400, 300);
        screen_.label = engine::Label::createWithSystemFont("あ", "", 60);
        screen_.label->setPosition(200, 150);
        screen_.layer->addChild(screen_.label);
        scene->addChild(screen_.layer);
        auto* listener = engine::TouchListener::create();
        engine::ColorLayer* layer = screen_.layer;
        listener->onTouchBegan = [layer](engine::Touch*) {
            layer->setColor(Color3B(255, 0, 0));
            return true;
        };
        Director::instance().getEventDispatcher().addListener(listener, layer);
        Director::instance().replaceScene(scene);
        frames(2);
    }

    CountingRenderer counter_;
    Screen screen_;
};

TEST_F(FrameSkipTest, AStillScreenIsNotDrawnAgainAndTheLoopMayWaitForInput) {
    const int drawn = counter_.frames;
    frames(30);
    EXPECT_EQ(counter_.frames, drawn);
    EXPECT_TRUE(std::isinf(Director::instance().secondsUntilNextFrame()));
    // Setting what is already there changes nothing.
    screen_.layer->setColor(Color3B(20, 40, 60));
    screen_.label->setString("あ");
    screen_.label->setVisible(true);
    frames(1);
    EXPECT_EQ(counter_.frames, drawn);
}

// Each source makes one change, runs `frames` frames, and that frame is drawn with the change.
TEST_F(FrameSkipTest, AChangeFromEachSourceIsDrawnInTheNextFrame) {
    struct Case {
        const char* source;
        std::function<void(Screen&)> change;
        int frames;
    };
    const Case cases[] = {
        {"action", [](Screen& s) { s.label->runAction(engine::MoveBy::create(1, Vec2(60, 0))); }, 1},
        {"scheduler", [](Screen& s) {
             engine::Label* label = s.label;
             label->schedule([label](float) { label->setScale(2); }, 0.5f, "grow");
         }, 30},
        {"touch", [this](Screen&) { touchDown(Vec2(100, 100)); }, 1},
        {"label text", [](Screen& s) { s.label->setString("いう"); }, 1},
        {"node colour", [](Screen& s) { s.layer->setColor(Color3B(0, 200, 0)); }, 1},
        {"visibility", [](Screen& s) { s.label->setVisible(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        showScreen();
        const std::vector<std::uint8_t> before = counter_.contents();
        const int drawn = counter_.frames;
        c.change(screen_);
        frames(c.frames);
        EXPECT_EQ(counter_.frames, drawn + 1) << "one frame drawn";
        EXPECT_NE(counter_.contents(), before) << "the frame shows the change";
    }
}

// The frame whose update replaces the scene keeps the last one on screen; the next frame draws
// the new scene.
TEST_F(FrameSkipTest, AFrameThatAsksForAnotherSceneIsNotDrawn) {
    engine::Scene* next = engine::Scene::create();
    next->addChild(engine::ColorLayer::create(Color4B(200, 100, 0, 255), 400, 300));
    screen_.label->schedule([next](float) { Director::instance().replaceScene(next); }, "leave");
    const std::vector<std::uint8_t> before = counter_.contents();
    const int drawn = counter_.frames;
    frames(1);
    EXPECT_EQ(counter_.frames, drawn);
    EXPECT_EQ(Director::instance().secondsUntilNextFrame(), 0) << "the new scene is due at once";
    frames(1);
    EXPECT_EQ(counter_.frames, drawn + 1);
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    EXPECT_NE(counter_.contents(), before);
}

TEST_F(FrameSkipTest, AScheduledCallbackSetsHowLongTheLoopMayWait) {
    screen_.label->schedule([](float) {}, 0.5f, "later");
    EXPECT_NEAR(Director::instance().secondsUntilNextFrame(), 0.5, 1e-6);
    frames(15);
    EXPECT_NEAR(Director::instance().secondsUntilNextFrame(), 0.25, 1e-3);
    screen_.label->runAction(engine::DelayTime::create(1));
    EXPECT_EQ(Director::instance().secondsUntilNextFrame(), 0);
}

}  // namespace
