// Screens laid out from the visible area keep their places when the frame changes shape.
#include "base/refit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/multi_resolucion.h"
#include "base/visible_rect.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vec2;

class ScreenRefitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VisibleRect::s_visibleRect = engine::Rect();
        MultiResolucion::inicialization(750, 1334, true);
        scene_ = runEmptyScene();
    }
    static void refit(float width, float height) { engine::Director::instance().setFrameSize(width, height); }
    engine::Node* placed(Vec2 at) {
        engine::Node* node = engine::Node::create();
        node->setPosition(at);
        scene_->addChild(node);
        return node;
    }
    engine::Scene* scene_ = nullptr;
};

// Each case: a node at an offset from a named point keeps that offset on other frames.
TEST_F(ScreenRefitTest, NodesKeepTheirOffsetFromTheirPoint) {
    struct Case {
        const char* name;
        VisiblePoint point;
    };
    const Case cases[] = {
        {"top", VisibleRect::top},          {"bottom", VisibleRect::bottom},
        {"leftTop", VisibleRect::leftTop},  {"rightBottom", VisibleRect::rightBottom},
        {"center", VisibleRect::center},    {"leftTopREAL", VisibleRect::leftTopREAL},
    };
    const Vec2 offset(30, -20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refit(750, 1334);
        engine::Node* node = placed(c.point() + offset);
        followPoint(node, c.point);
        for (Vec2 frame : {Vec2(1080, 2340), Vec2(1920, 1080), Vec2(1536, 2048), Vec2(750, 1334)}) {
            refit(frame.x, frame.y);
            const Vec2 wanted = c.point() + offset;
            EXPECT_NEAR(node->getPositionX(), wanted.x, 1e-3) << frame.x << "x" << frame.y;
            EXPECT_NEAR(node->getPositionY(), wanted.y, 1e-3) << frame.x << "x" << frame.y;
        }
    }
}

// What a placing function adds follows the point; a holder layer's content moves, not the
// holder, and what was there before stays.
TEST_F(ScreenRefitTest, PlacedChildrenFollowAndEarlierOnesStay) {
    engine::Node* before = placed(Vec2(10, 10));
    engine::Node* button = nullptr;
    engine::Layer* holder = engine::Layer::create();
    placeFollowing(scene_, VisibleRect::bottom, [&] {
        placed(VisibleRect::bottom() + Vec2(0, 267));
        button = engine::Node::create();
        button->setPosition(VisibleRect::bottom() + Vec2(100, 267));
        holder->addChild(button);
        scene_->addChild(holder);
    });
    refit(1080, 2340);  // the bottom edge moves 145.5 points down
    EXPECT_EQ(before->getPosition(), Vec2(10, 10));
    EXPECT_EQ(holder->getPosition(), Vec2(0, 0));
    EXPECT_NEAR(button->getPositionY(), 267 - 145.5f, 1e-3);
    int moved = 0;
    for (engine::Node* child : scene_->getChildren()) moved += std::fabs(child->getPositionY() - 121.5f) < 1e-3f;
    EXPECT_EQ(moved, 1);
}

TEST_F(ScreenRefitTest, LayoutsRunOnEveryRefitWhileTheirNodeLives) {
    int runs = 0;
    engine::Node* node = placed(Vec2());
    onRefit(node, [&runs] { ++runs; });
    refit(1080, 2340);
    refit(1536, 2048);
    scene_->removeChild(node, true);
    refit(750, 1334);
    EXPECT_EQ(runs, 2);
}

}  // namespace
