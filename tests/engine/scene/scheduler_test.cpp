/*
 * Checks timed callbacks on a node that sits in a running scene. A callback is registered under a
 * string key, and frames(n) then steps time by n sixtieths of a second, so the number of calls
 * follows from the frame count. The tests cover intervals and their remainders, replacing and
 * removing entries even from inside a callback, and pausing while the node is off the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Node;

class SchedulerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    engine::Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(SchedulerTest, IntervalsFireWhenTheirTimeHasGoneByAndKeepTheRemainder) {
    struct Case {
        float interval;
        int frames, expectedCalls;
        float expectedArgument;
    };
    // An interval of 0 means once per frame with the frame's time. A quarter second is 15 frames,
    // so 59 frames give 3 calls and the 60th brings the fourth. A timed callback receives its
    // interval, not the frame time.
    const Case cases[] = {{0, 3, 3, 1.0f / 60}, {0.25f, 59, 3, 0.25f}, {0.25f, 60, 4, 0.25f}, {1.0f, 60, 1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", " << c.frames << " frames");
        std::vector<float> calls;
        node_->schedule([&calls](float dt) { calls.push_back(dt); }, c.interval, "timer");
        frames(c.frames);
        // Each case reuses the key, so the entry must go before the next one starts counting from
        // zero.
        node_->unschedule("timer");
        // Asserted rather than expected, because calls.back() below is undefined on an empty
        // vector.
        ASSERT_EQ(static_cast<int>(calls.size()), c.expectedCalls);
        EXPECT_FLOAT_EQ(calls.back(), c.expectedArgument);
    }
}

// What an entry has gathered since its last call, so that its owner can count the time it was
// not called for: every frame's time past the last call, nothing for a per-frame entry.
TEST_F(SchedulerTest, AnEntryTellsTheTimeSinceItsLastCall) {
    struct Case {
        float interval;
        int frames;
        double since;
    };
    // Twenty frames at 0.25 s: the call came at frame 15, so 5 frames, or 0.083 s, have gathered
    // since. At 60 frames the one-second entry has just been called and is back to 0.
    const Case cases[] = {{0.25f, 10, 10.0 / 60}, {0.25f, 20, 20.0 / 60 - 0.25}, {1.0f, 59, 59.0 / 60},
                          {1.0f, 60, 0}, {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", " << c.frames << " frames");
        node_->schedule([](float) {}, c.interval, "timer");
        frames(c.frames);
        EXPECT_NEAR(node_->secondsSinceLastCall("timer"), c.since, 1e-6);
        node_->unschedule("timer");
    }
    EXPECT_EQ(node_->secondsSinceLastCall("timer"), 0);  // none under the key
}

TEST_F(SchedulerTest, SchedulingUnderTheSameKeyReplaces) {
    int first = 0, second = 0;
    node_->schedule([&first](float) { ++first; }, "tick");
    node_->schedule([&second](float) { ++second; }, "tick");
    frames(2);
    // The first callback must not run even once, since it was replaced before any frame passed.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleOrRescheduleItself) {
    int once = 0, replaced = 0, replacement = 0;
    node_->schedule([this, &once](float) {
        ++once;
        node_->unschedule("once");
    }, "once");
    node_->schedule([&](float) {
        ++replaced;
        // Replaces the entry whose callback is running at this moment. The new one starts with the
        // next frame, so three frames give one call to the old and two to the new.
        node_->schedule([&replacement](float) { ++replacement; }, "swap");
    }, "swap");
    frames(3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(replacement, 2);
}

TEST_F(SchedulerTest, CallbacksPauseOffTheSceneAndEndWithCleanup) {
    int ticks = 0;
    // Keeps the node alive while it is off the scene, where the frames that run would otherwise
    // leave it without an owner.
    engine::RefPtr<Node> node(node_);
    node_->schedule([&ticks](float) { ++ticks; }, "tick");
    frames(1);
    // Without clean-up the entry is only paused: it misses the next two frames and resumes when
    // the node is added again.
    node_->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(ticks, 1);
    scene_->addChild(node_);
    frames(1);
    EXPECT_EQ(ticks, 2);
    // The default removal cleans up, so the entry is gone for good and adding the node again does
    // not revive it.
    node_->removeFromParent();
    EXPECT_FALSE(node_->isScheduled("tick"));
    scene_->addChild(node_);
    frames(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, ScheduleUpdateCallsTheUpdateHook) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    // Built with new because Node::create() would return a plain Node; autorelease() then leaves
    // the scene as its owner once the pool drains.
    auto* counter = new Counter();
    counter->autorelease();
    scene_->addChild(counter);
    counter->scheduleUpdate();
    frames(2);
    counter->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(counter->updates, 2);
}

}  // namespace
