/*
 * Checks in which frame timed actions take effect and that they end exactly on their targets. Each
 * test runs actions on a node in an otherwise empty scene, advances it by whole frames of 1/60 s
 * through step, and then reads the node's state. Calls placed inside sequences note the frame they
 * ran in, so expected times are written as frame numbers: 0.5 s is frame 30. Final values are
 * mostly compared for equality, since an action must land on its end and not merely near it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Vec2;
using engine::Vec3;

// Frames are 1/60 s; `frame_` counts them so a call can note the frame it ran in.
class ActionTimingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so a call made during the first frame notes 1 and not
            // 0.
            ++frame_;
            frames(1);
        }
    }

    // The vector is captured by reference and must outlive the action that holds the call.
    CallFunc* noteFrame(std::vector<int>& frames) {
        return CallFunc::create([this, &frames] { frames.push_back(frame_); });
    }

    engine::Scene* scene_ = nullptr;
    Node* node_ = nullptr;
    int frame_ = 0;
};

TEST_F(ActionTimingTest, ARotationOfATenthOfASecondEndsExactlyOnItsAngleInTheSixthFrame) {
    node_->runAction(engine::RotateBy::create(0.1f, Vec3(0, -90, 0)));
    // Five of the six frames turn the node by about 75 degrees, which lies between the two bounds.
    step(5);
    EXPECT_GT(node_->getRotation3D().y, -90.f);
    EXPECT_LT(node_->getRotation3D().y, -60.f);
    step(1);
    EXPECT_EQ(node_->getRotation3D().y, -90.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ASequenceCallRunsInTheFrameItsTimeIsReached) {
    std::vector<int> called;
    // The delays add up from the start of the sequence: 0.5 s is frame 30, and 0.75 s is frame 45.
    // Fifteen more frames are run to show that nothing is called twice.
    node_->runAction(Sequence::create({DelayTime::create(0.5f), noteFrame(called), DelayTime::create(0.25f),
                                       noteFrame(called)}));
    step(60);
    EXPECT_EQ(called, (std::vector<int>{30, 45}));
}

TEST_F(ActionTimingTest, InstantPartsOfZeroTotalDurationAllRunInOneStep) {
    std::vector<int> called;
    // A sequence without any duration offers no elapsed fraction to step by, yet both parts must
    // run and the action must be finished after one frame.
    node_->runAction(Sequence::create({noteFrame(called), engine::Hide::create()}));
    step(1);
    EXPECT_EQ(called, std::vector<int>{1});
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// The two-stage card turn: the second stage starts from the first one's last call.
TEST_F(ActionTimingTest, ATwoStageTurnLastsTwelveFrames) {
    Node* front = Node::create();
    scene_->addChild(front);
    std::vector<int> done;
    // The call comes before Hide in the sequence, and both run in frame 6, so the front begins its
    // turn in the frame in which the back disappears.
    node_->runAction(Sequence::create(
        {engine::RotateBy::create(0.1f, Vec3(0, -90, 0)), CallFunc::create([&, front] {
             front->runAction(Sequence::create(
                 {engine::Show::create(), engine::RotateBy::create(0.1f, Vec3(0, -90, 0)), noteFrame(done)}));
         }),
         engine::Hide::create()}));
    step(6);
    EXPECT_FALSE(node_->isVisible());
    // The front's rotation has not advanced yet in the frame that started it. Its own six frames
    // then end in frame 12.
    EXPECT_EQ(front->getRotation3D().y, 0.f);
    step(6);
    EXPECT_EQ(done, std::vector<int>{12});
    EXPECT_EQ(front->getRotation3D().y, -90.f);
}

TEST_F(ActionTimingTest, RepeatForeverKeepsItsRhythmAcrossRounds) {
    std::vector<int> called;
    node_->runAction(engine::RepeatForever::create(Sequence::create({DelayTime::create(0.25f), noteFrame(called)})));
    // The calls must stay 15 frames apart. If each round lost a frame at its seam, they would
    // drift to 16, 32, 48. The extra frame after 60 shows that the action goes on running.
    step(61);
    EXPECT_EQ(called, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, JumpsFollowParabolasAndLandOnTheirEnd) {
    node_->setPosition(100, 100);
    // Five jumps in 2 s take 0.4 s, or 24 frames, each, so 6 frames are a quarter of one.
    node_->runAction(engine::RepeatForever::create(engine::JumpBy::create(2.0f, Vec2(), 6, 5)));
    step(6);  // a quarter of the first jump: 6 * 4 * 0.25 * 0.75 above the ground
    EXPECT_NEAR(node_->getPositionY(), 104.5f, 1e-3f);
    EXPECT_EQ(node_->getPositionX(), 100.f);
    step(114);  // five whole jumps: back on the ground
    EXPECT_NEAR(node_->getPositionY(), 100.f, 1e-4f);
    // The endless jump has to stop first, or it would go on moving the node together with the next
    // action.
    node_->stopAllActions();

    node_->runAction(engine::JumpBy::create(1.0f, Vec2(30, -20), 50, 2));
    step(60);
    EXPECT_EQ(node_->getPosition(), Vec2(130, 80));
}

TEST_F(ActionTimingTest, SpawnRunsItsPartsTogether) {
    node_->runAction(engine::Spawn::create(
        {engine::MoveBy::create(0.5f, Vec2(60, 0)), engine::FadeTo::create(0.25f, 0)}));
    // The fade ends at frame 15 while the move is only halfway, at 30 of 60. The spawn lasts as
    // long as its longest part, so it is gone only after frame 30.
    step(15);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3f);
    step(15);
    EXPECT_EQ(node_->getPositionX(), 60.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ElasticEaseOvershootsAndSettlesExactlyOnTheEnd) {
    node_->runAction(engine::EaseElasticOut::create(engine::MoveBy::create(2.0f, Vec2(0, -768)), 0.35f));
    float lowest = 0;
    // The lowest point is followed in every frame, because the overshoot past -768 happens on the
    // way and cannot be seen in the final position.
    for (int i = 0; i < 120; ++i) {
        step(1);
        lowest = std::min(lowest, node_->getPositionY());
    }
    EXPECT_LT(lowest, -768.f);
    EXPECT_EQ(node_->getPositionY(), -768.f);
}

TEST_F(ActionTimingTest, StopByTagStopsOnlyThatAction) {
    engine::Action* spin = node_->runAction(engine::RotateBy::create(1.0f, 90));
    spin->setTag(11115);
    node_->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)))->setTag(2);
    step(30);
    EXPECT_EQ(node_->getActionByTag(11115), spin);
    // Stopping leaves the node at the angle it has reached, about 45 degrees; it neither jumps to
    // the end nor turns back. The move with the other tag runs on to 60.
    node_->stopActionByTag(11115);
    EXPECT_EQ(node_->getActionByTag(11115), nullptr);
    const float angle = node_->getRotation();
    step(30);
    EXPECT_EQ(node_->getRotation(), angle);
    EXPECT_EQ(node_->getPositionX(), 60.f);
}

TEST_F(ActionTimingTest, ActionsWaitWhileTheirNodeIsOutOfTheScene) {
    // The reference keeps the node alive while it has no parent, both before it is added and after
    // it is removed.
    engine::RefPtr<Node> loose(Node::create());
    loose->runAction(engine::MoveBy::create(0.5f, Vec2(60, 0)));
    step(10);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene_->addChild(loose.get());
    step(15);
    EXPECT_NEAR(loose->getPositionX(), 30.f, 1e-3f);
    // Passing false keeps the action on the node, so it is only paused. Just the frames spent in
    // the scene count: 15 and 15 make up the 0.5 s of the move.
    loose->removeFromParentAndCleanup(false);
    step(15);
    EXPECT_NEAR(loose->getPositionX(), 30.f, 1e-3f);
    scene_->addChild(loose.get());
    step(15);
    EXPECT_EQ(loose->getPositionX(), 60.f);
}

}  // namespace
