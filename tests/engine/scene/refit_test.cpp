// A frame that changes size while screens are built: who hears it, and what follows it.
#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Director;
using engine::Size;
using engine::Vec2;

// Runs with the EXPAND policy, under which a new frame shape changes the size of the visible area
// in points, not only the scale.
class RefitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the scene is created, so the scene is built for this policy from the start.
        view_.setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::EXPAND);
        scene_ = runEmptyScene();
    }
    // Counts the refits `node` hears.
    int* countRefits(engine::Node* node) {
        auto* listener = engine::RefitListener::create();
        // One counter serves all bound nodes, so a test expects the number of nodes times the
        // number of refits.
        listener->onRefit = [this] { ++heard_; };
        Director::instance().getEventDispatcher().addListener(listener, node);
        return &heard_;
    }
    engine::Scene* scene_ = nullptr;
    int heard_ = 0;
};

TEST_F(RefitTest, EveryBoundNodeHearsEachNewFrameSizeOnce) {
    engine::RefPtr<engine::Node> waiting(engine::Node::create());  // in no scene yet
    countRefits(scene_);
    // Being off the scene does not exclude a node from refits, unlike touches: a screen built
    // ahead of time must still fit when it is shown.
    countRefits(waiting.get());
    Director& director = Director::instance();
    director.setFrameSize(1080, 2340);
    EXPECT_EQ(heard_, 2);
    director.setFrameSize(1080, 2340);  // the same size: nothing to refit
    director.setFrameSize(0, 500);      // a minimised window: ignored
    EXPECT_EQ(heard_, 2);
    // The ignored zero-width size must not be stored either, so the last usable size is still
    // reported.
    EXPECT_EQ(view_.getFrameSize(), Size(1080, 2340));
}

TEST_F(RefitTest, ScreenSizedNodesFollowTheVisibleAreaAndOthersKeepTheirSize) {
    engine::Layer* layer = engine::Layer::create();
    engine::ColorLayer* cover = engine::ColorLayer::create(engine::Color4B(10, 20, 30, 255));
    // An explicit size marks this layer as not screen-sized; the two above take theirs from the
    // visible area and so must follow it.
    engine::ColorLayer* strip = engine::ColorLayer::create(engine::Color4B(10, 20, 30, 255), 750, 100);
    for (engine::Node* node : {static_cast<engine::Node*>(layer), static_cast<engine::Node*>(cover),
                               static_cast<engine::Node*>(strip)})
        scene_->addChild(node);
    // The scale is the smaller of 1080 / 750 = 1.44 and 2340 / 1334 = 1.75. At 1.44 the width
    // stays 750 points and the height grows to 2340 / 1.44 = 1625.
    Director::instance().setFrameSize(1080, 2340);  // 750 x 1625 points
    for (engine::Node* node : {static_cast<engine::Node*>(scene_), static_cast<engine::Node*>(layer),
                               static_cast<engine::Node*>(cover)}) {
        EXPECT_FLOAT_EQ(node->getContentSize().width, 750) << node->className();
        EXPECT_FLOAT_EQ(node->getContentSize().height, 1625) << node->className();
    }
    EXPECT_EQ(strip->getContentSize(), Size(750, 100));
    // Going back checks that the size is taken afresh from the frame and can shrink as well as
    // grow.
    Director::instance().setFrameSize(750, 1334);
    EXPECT_FLOAT_EQ(cover->getContentSize().height, 1334);
}

// A move under way keeps its path relative to wherever else the node is moved meanwhile.
TEST_F(RefitTest, MovesCarryAMoveOfTheNodesOwnAlong) {
    struct Case {
        const char* name;
        // A plain function pointer, so each case builds its action inside the loop instead of
        // keeping one alive in the table.
        engine::FiniteTimeAction* (*make)();
    };
    const Case cases[] = {
        {"MoveBy", [] { return static_cast<engine::FiniteTimeAction*>(engine::MoveBy::create(1.0f, Vec2(60, 0))); }},
        {"JumpBy", [] { return static_cast<engine::FiniteTimeAction*>(engine::JumpBy::create(1.0f, Vec2(60, 0), 40, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = engine::Node::create();
        scene_->addChild(node);
        node->setPosition(100, 100);
        node->runAction(c.make());
        // Thirty frames are half of the one-second action: x is at 130, and the jump is at the top
        // of its 40-point arc.
        frames(30);
        // Shifts the node while the action is running. An action that wrote positions from its
        // remembered start would undo this on the next frame.
        node->setPosition(node->getPosition() + Vec2(0, -145.5f));
        frames(30);
        EXPECT_NEAR(node->getPositionX(), 160, 1e-3);
        // The arc has come back to 0 by the end, so only the shift is left in y: 100 - 145.5 =
        // -45.5, for both actions.
        EXPECT_NEAR(node->getPositionY(), 100 - 145.5f, 1e-3);
    }
}

}  // namespace
