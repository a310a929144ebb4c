#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/text/label.h"
#include "tests/engine/scene/probe.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::Scene;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;
using engine_test::Probe;

// A scene that notes its lifecycle calls, carries a full-screen layer of one colour and
// claims every touch.
class JournalScene : public Scene {
public:
    static JournalScene* create(std::vector<std::string>* journal, const std::string& name, Color3B color) {
        auto* scene = new JournalScene(journal, name);
        scene->init();
        scene->addChild(engine::ColorLayer::create(Color4B(color, 255)));
        TouchListener* listener = TouchListener::create();
        listener->onTouchBegan = [scene](Touch*) {
            scene->note("touched");
            return true;
        };
        Director::instance().getEventDispatcher().addListener(listener, scene);
        scene->autorelease();
        return scene;
    }
    void note(const std::string& what) { journal_->push_back(name_ + " " + what); }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("shown");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }

protected:
    JournalScene(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~JournalScene() override { note("freed"); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

class DirectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene(JournalScene::create(&journal_, "old", Color3B::RED));
        journal_.clear();
    }

    // The colours of the quads drawn in the last frame, premultiplied.
    std::vector<Color4B> drawnColours() const {
        std::vector<Color4B> colours;
        for (const auto& batch : renderer_.batches())
            for (const engine::Quad& quad : batch.quads) {
                const engine::QuadVertex& v = quad.corners[0];
                colours.emplace_back(v.r, v.g, v.b, v.a);
            }
        return colours;
    }

    // Width in pixels of the first quad drawn in the last frame.
    float firstQuadWidth() const {
        const engine::Quad& quad = renderer_.batches().at(0).quads.at(0);
        float low = quad.corners[0].x, high = low;
        for (const engine::QuadVertex& v : quad.corners) {
            low = std::min(low, v.x);
            high = std::max(high, v.x);
        }
        return high - low;
    }

    Journal journal_;
};

TEST_F(DirectorTest, ReplacingTakesEffectAtTheStartOfTheNextFrame) {
    Scene* old = Director::instance().getRunningScene();
    auto* next = JournalScene::create(&journal_, "new", Color3B::BLUE);
    Director::instance().replaceScene(next);
    EXPECT_EQ(Director::instance().getRunningScene(), old);
    EXPECT_TRUE(journal_.empty());
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    EXPECT_EQ(journal_, (Journal{"old exit", "new enter", "old freed", "new shown"}));
}

// A button on the old screen replaces it from its own handler.
TEST_F(DirectorTest, AHandlerThatReplacesItsSceneFinishesOnTheOldScene) {
    Scene* old = Director::instance().getRunningScene();
    bool buttonGone = false;
    Probe* button = Probe::create(&buttonGone);
    old->addChild(button, 1);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&, button](Touch*) {
        Director::instance().replaceScene(JournalScene::create(&journal_, "new", Color3B::BLUE));
        EXPECT_TRUE(button->isRunning());
        return true;
    };
    listener->setSwallowTouches(true);
    Director::instance().getEventDispatcher().addListener(listener, button);
    frames(1);
    tap(Vec2(10, 10));
    EXPECT_TRUE(buttonGone);
    EXPECT_EQ(journal_, (Journal{"old exit", "new enter", "old freed", "new shown"}));
}

TEST_F(DirectorTest, AFlipTurnsTheOldSceneAwayThenTheNewOneInAndBlocksInputMeanwhile) {
    auto* next = JournalScene::create(&journal_, "new", Color3B::BLUE);
    Director::instance().replaceScene(
        engine::TransitionFlipX::create(0.3f, next, engine::TransitionFlipX::Orientation::LEFT_OVER));
    frames(1);
    EXPECT_EQ(journal_, Journal{"new enter"});

    tap(Vec2(10, 10));  // frames 2 and 3
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "old touched"), 0);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "new touched"), 0);

    frames(2);  // 5 of 18 frames: the old scene, turned part of the way
    EXPECT_EQ(drawnColours(), (std::vector<Color4B>{Color4B(255, 0, 0, 255)}));
    EXPECT_LT(firstQuadWidth(), 750.f);
    EXPECT_GT(firstQuadWidth(), 0.f);
    frames(8);  // 13 of 18: the new scene turning in
    EXPECT_EQ(drawnColours(), (std::vector<Color4B>{Color4B(0, 0, 255, 255)}));
    EXPECT_LT(firstQuadWidth(), 750.f);

    frames(6);  // the transition's time is up; the hand-over follows at the next frame
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "old freed"), 1);
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    EXPECT_EQ(journal_, (Journal{"new enter", "old exit", "old freed", "new shown"}));
    EXPECT_NEAR(firstQuadWidth(), 750.f, 1e-3f);

    tap(Vec2(10, 10));
    EXPECT_EQ(journal_.back(), "new touched");
}

TEST_F(DirectorTest, AFadeVeilsTheOldSceneThenUnveilsTheNewOne) {
    auto* next = JournalScene::create(&journal_, "new", Color3B::BLUE);
    Director::instance().replaceScene(engine::TransitionFade::create(0.5f, next, Color3B::WHITE));
    frames(10);  // a third of the way: the old scene under a veil two thirds thick
    std::vector<Color4B> colours = drawnColours();
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], Color4B(255, 0, 0, 255));
    EXPECT_NEAR(colours[1].a, 170, 1);
    EXPECT_EQ(colours[1].r, colours[1].a);  // premultiplied white
    frames(10);  // two thirds: the new scene under a thinning veil
    colours = drawnColours();
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], Color4B(0, 0, 255, 255));
    EXPECT_NEAR(colours[1].a, 170, 1);
    frames(11);
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "old freed"), 1);
}

TEST_F(DirectorTest, StoppedAnimationNeitherUpdatesNorDrawsButStillFrees) {
    Scene* scene = Director::instance().getRunningScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    bool loose = false;
    Director& director = Director::instance();
    director.stopAnimation();
    Probe::create(&loose);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_TRUE(loose);
    director.startAnimation();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

}  // namespace

namespace {

// Notes each texture's version at every draw of a frame.
class VersionRecorder : public engine::NullRenderer {
public:
    void beginFrame(engine::Size size, engine::Color4F clear) override {
        seen.clear();
        NullRenderer::beginFrame(size, clear);
    }
    void drawQuads(const engine::Texture* texture, engine::BlendMode blend, const engine::Quad* quads,
                   std::size_t count) override {
        if (texture) seen.emplace_back(texture, texture->version());
        NullRenderer::drawQuads(texture, blend, quads, count);
    }
    std::vector<std::pair<const engine::Texture*, std::uint64_t>> seen;
};

}  // namespace

// Labels that place new glyphs on one page, drawn in one frame between other quads, with a new
// text and a new outline later: the renderer gets every page as it stays for the rest of the
// frame, so no page changes under quads drawn from it.
TEST_F(DirectorTest, LabelsPlaceTheirGlyphsBeforeTheFrameIsDrawn) {
    VersionRecorder recorder;
    Director::instance().setRenderer(&recorder);
    Scene* scene = runEmptyScene();
    std::vector<engine::Label*> labels;
    for (const char* text : {"Hiragana", "Katakana", "ひらがな", "Options 27"}) {
        scene->addChild(engine::ColorLayer::create(Color4B(20, 40, 60, 255), 50, 50));
        labels.push_back(engine::Label::createWithSystemFont(text, "", 40));
        labels.back()->setPosition(300, 200 + 100 * static_cast<float>(labels.size()));
        scene->addChild(labels.back());
    }
    const auto expectSteadyPages = [&recorder](const char* when) {
        ASSERT_FALSE(recorder.seen.empty()) << when;
        for (const auto& [texture, version] : recorder.seen)
            EXPECT_EQ(version, texture->version()) << when << ": \"" << texture->key() << "\" changed after it was drawn";
    };
    frames(1);
    expectSteadyPages("new labels");
    labels[0]->setString("Zykw Qjx");
    labels[3]->enableOutline(Color4B::BLACK, 3);
    frames(1);
    expectSteadyPages("a new text and an outline");
    Director::instance().setRenderer(&renderer_);
}
