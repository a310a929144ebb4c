/*
 * Checks when nodes are freed and what may still run afterwards, using probes that set a flag in
 * their destructor. A created node is held at first only by the release pool, which is drained at
 * the end of a frame; after that it lives only if a parent, a RefPtr or the director holds it.
 * Many tests therefore run a frame before removing a node, so that the removal drops the last
 * reference and the flag can be read at once.
 */
#include <gtest/gtest.h>

#include "engine/actions/action_manager.h"
#include "engine/actions/actions.h"
#include "engine/base/ref_counted.h"
#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/probe.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;
using engine_test::Probe;

class OwnershipTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(OwnershipTest, WhatNobodyTookIsFreedAtTheEndOfTheFrame) {
    // The three probes differ only in who holds them: nobody, the scene as parent, or a RefPtr in
    // the test.
    bool loose = false, adopted = false, kept = false;
    Probe::create(&loose);
    scene_->addChild(Probe::create(&adopted));
    engine::RefPtr<Probe> holder(Probe::create(&kept));
    frames(1);
    EXPECT_TRUE(loose);
    EXPECT_FALSE(adopted);
    EXPECT_FALSE(kept);
    EXPECT_EQ(engine::ReleasePool::size(), 0u);
    // The pool let go of this probe a frame ago, so the scene's reference is the last one and the
    // probe is freed inside this call.
    scene_->removeAllChildren();
    EXPECT_TRUE(adopted);
}

TEST_F(OwnershipTest, ParentOwnsItsChildren) {
    bool parentGone = false, childGone = false;
    Probe* parent = Probe::create(&parentGone);
    parent->addChild(Probe::create(&childGone));
    scene_->addChild(parent);
    // Without this frame the release pool would still hold both probes, and neither flag would be
    // set right after the removal.
    frames(1);
    scene_->removeChild(parent);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

// A button whose handler removes it: it must stay usable until its handler returns.
TEST_F(OwnershipTest, ANodeRemovedByItsOwnTouchHandlerLivesUntilTheHandlerReturns) {
    // goneInsideHandler starts as true so that the test also fails if the handler is not called at
    // all.
    bool gone = false, goneInsideHandler = true;
    Probe* button = Probe::create(&gone);
    scene_->addChild(button);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&, button](Touch*) {
        button->removeFromParent();
        goneInsideHandler = gone;
        button->setTag(7);  // a use after free here is what ASan would catch
        // The handler claims the touch, yet no end event may follow: the listener's node is freed
        // once the handler returns.
        return true;
    };
    listener->onTouchEnded = [](Touch*) { FAIL() << "the removed button's listener is gone"; };
    Director::instance().getEventDispatcher().addListener(listener, button);
    frames(1);
    touchDown(Vec2(1, 1));
    EXPECT_FALSE(goneInsideHandler);
    EXPECT_TRUE(gone);
    touchUp(Vec2(1, 1));
}

// The card flip's stage-two call points at the card without holding it.
TEST_F(OwnershipTest, ADelayedCallOfAFreedNodeNeverRuns) {
    struct Case {
        const char* what;
        bool cleanup;
    };
    // Both ways of removal must cancel the call. Without clean-up the action is not stopped by the
    // removal itself, but the node is freed here and its actions must go with it.
    for (const Case& c : {Case{"removed with clean-up", true}, Case{"removed without clean-up", false}}) {
        SCOPED_TRACE(c.what);
        bool gone = false, called = false;
        Probe* card = Probe::create(&gone);
        scene_->addChild(card);
        card->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::CallFunc::create([&called, card] {
                 called = true;
                 card->setTag(1);
             })}));
        // Ten frames of 1/60 s are about 0.17 s, well inside the 0.5 s delay, so the call is still
        // pending when the card goes. The later advance(1) runs past its due time.
        frames(10);
        card->removeFromParentAndCleanup(c.cleanup);
        ASSERT_TRUE(gone);
        advance(1);
        EXPECT_FALSE(called);
    }
}

TEST_F(OwnershipTest, ReplacingTheSceneFreesItAndCancelsItsPendingActions) {
    bool sceneGone = false, called = false;
    engine::Scene* first = engine::Scene::create();
    // The probe stands in for the scene: as a child held only by it, it is freed when the scene
    // is.
    Probe* node = Probe::create(&sceneGone);
    first->addChild(node);
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([&called] { called = true; })}));
    Director::instance().replaceScene(first);
    frames(5);
    Director::instance().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_TRUE(sceneGone);
    advance(1);
    EXPECT_FALSE(called);
}

TEST_F(OwnershipTest, AnActionMayRemoveItsOwnNode) {
    bool gone = false;
    Probe* node = Probe::create(&gone);
    scene_->addChild(node);
    node->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::RemoveSelf::create()}));
    // The delay ends and RemoveSelf frees the node while the action manager is still stepping that
    // node's action, so the manager has to cope with losing the entry in mid-update and end up
    // empty.
    advance(0.1f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(Director::instance().getActionManager().size(), 0u);
}

}  // namespace
