/*
 * Checks which listeners receive touches and key releases, and in what order. Each test binds
 * listeners to nodes of a small tree, runs a frame and then feeds in input, and the listeners
 * write what they hear to a shared journal that is compared with the expected sequence. A touch is
 * offered from the front node backwards; the listeners that claim it get its later events, and a
 * claim that swallows stops the offer. The journal records order as well as content, so an extra,
 * missing or swapped event fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;

// Four nodes whose draw order is C (z -1), A, D (A's child), B (same z as A, added later),
// so front-first the listeners are asked B, D, A, C.
class TouchDispatchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
        // The order of adding matters: A and B share z 0, so B is in front only because it comes
        // second. D is added last but is drawn with its parent A, and so stays behind B.
        a_ = addNode(scene_, 0);
        b_ = addNode(scene_, 0);
        c_ = addNode(scene_, -1);
        d_ = addNode(a_, 0);
    }

    static Node* addNode(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A listener that writes "<name> <event>" to the journal; its began claims when asked to.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // The name and the claim are copied into the callback, since both are gone when listen()
        // returns while the listener lives on. The journal is reached through the fixture.
        listener->onTouchBegan = [this, name, claims](Touch*) {
            journal_.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*) { journal_.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*) { journal_.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*) { journal_.push_back(name + " cancelled"); };
        Director::instance().getEventDispatcher().addListener(listener, node);
        return listener;
    }

    engine::Scene* scene_ = nullptr;
    Node *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *d_ = nullptr;
    std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

// One set-up of D's listener and the order of began calls it should lead to.
struct BeganCase {
    const char* what;
    bool dClaims, dSwallows;
    Journal expected;
};

TEST_F(TouchDispatchTest, BeganIsOfferedFrontFirstUntilASwallowingClaim) {
    // A, B and C are set to swallow but do not claim, which shows that swallowing counts only
    // together with a claim. Only D varies.
    const BeganCase cases[] = {
        {"nobody claims", false, true, {"B began", "D began", "A began", "C began"}},
        {"D claims and swallows", true, true, {"B began", "D began"}},
        {"D claims without swallowing", true, false, {"B began", "D began", "A began", "C began"}},
    };
    for (const BeganCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's listeners, which would otherwise write to the journal again
        // alongside the new ones.
        Director::instance().getEventDispatcher().clear();
        journal_.clear();
        // Bound in the order C, A, B, D, unlike the expected B, D, A, C, so a dispatcher that went
        // by order of binding would fail.
        listen(c_, "C", false, true);
        listen(a_, "A", false, true);
        listen(b_, "B", false, true);
        listen(d_, "D", c.dClaims, c.dSwallows);
        frames(1);
        touchDown(Vec2(10, 10));
        touchUp(Vec2(10, 10));
        Journal began;
        // When D claims, the journal also holds its ended event, so only the began lines are
        // compared.
        for (const std::string& line : journal_)
            if (line.find("began") != std::string::npos) began.push_back(line);
        EXPECT_EQ(began, c.expected);
    }
}

TEST_F(TouchDispatchTest, MovedEndedAndCancelledGoToTheClaimersOnly) {
    // B claims without swallowing, so A is asked too. A claims and swallows, so C behind it does
    // not even see the began.
    listen(b_, "B", true, false);
    listen(a_, "A", true, true);
    listen(c_, "C", false, true);
    frames(1);
    touchDown(Vec2(10, 10));
    touchMove(Vec2(20, 20));
    touchUp(Vec2(20, 20));
    EXPECT_EQ(journal_, (Journal{"B began", "A began", "B moved", "A moved", "B ended", "A ended"}));

    journal_.clear();
    // A second touch with its own id, 1, ended by a cancel instead of a release. Both claimers
    // must hear it once, and the move that follows must find nobody.
    touchDown(Vec2(10, 10), 1);
    Director::instance().getEventDispatcher().touchCancelled(1, Vec2(0, 0));
    touchMove(Vec2(30, 30), 1);  // the touch is over
    EXPECT_EQ(journal_, (Journal{"B began", "A began", "B cancelled", "A cancelled"}));
}

TEST_F(TouchDispatchTest, AnUnclaimedTouchReportsNothingFurther) {
    listen(a_, "A", false, true);
    frames(1);
    touchDown(Vec2(10, 10));
    touchMove(Vec2(20, 20));
    touchUp(Vec2(20, 20));
    // A refused the touch by returning false, so neither the move nor the release is reported to
    // it.
    EXPECT_EQ(journal_, Journal{"A began"});
}

TEST_F(TouchDispatchTest, OnlyEnabledListenersOfVisibleNodesInTheRunningSceneAreAsked) {
    engine::RefPtr<Node> offstage(Node::create());  // alive, but never added to the scene
    listen(offstage.get(), "offstage", true, false);
    // D is itself visible; it is left out because its parent A is hidden. Like the other excluded
    // listeners it would claim without swallowing, so a wrong call would show up in the journal
    // without masking the rest.
    listen(d_, "D under hidden A", true, false);
    a_->setVisible(false);
    listen(c_, "C switched off", true, false)->setEnabled(false);
    listen(b_, "B", false, false);
    frames(1);
    touchDown(Vec2(10, 10));
    EXPECT_EQ(journal_, Journal{"B began"});
}

TEST_F(TouchDispatchTest, ASwitchedOffDispatcherSendsNothingNotEvenToTouchesInProgress) {
    listen(a_, "A", true, true);
    frames(1);
    engine::EventDispatcher& events = Director::instance().getEventDispatcher();
    touchDown(Vec2(10, 10));
    events.setEnabled(false);
    touchMove(Vec2(20, 20));
    touchUp(Vec2(20, 20));
    // A new touch while input is off must not be remembered either: the move after switching on
    // would otherwise reach A.
    touchDown(Vec2(10, 10));
    events.setEnabled(true);
    touchMove(Vec2(30, 30));  // the earlier touch ended while input was off
    touchUp(Vec2(30, 30));
    EXPECT_EQ(journal_, Journal{"A began"});
}

// Once the frame has drained the release pool the dispatcher alone holds the listener; binding
// it to another node must not free it on the way (ASan reports a use after free otherwise).
TEST_F(TouchDispatchTest, AListenerHeldOnlyByTheDispatcherCanMoveToAnotherNode) {
    TouchListener* listener = listen(a_, "moved listener", true, true);
    frames(1);
    Director::instance().getEventDispatcher().addListener(listener, b_);
    frames(1);
    touchDown(Vec2(10, 10));
    // A single entry shows that binding to B replaced the binding to A; had both remained, the
    // journal would hold the line twice.
    EXPECT_EQ(journal_, Journal{"moved listener began"});
    EXPECT_EQ(listener->getNode(), b_);
}

TEST_F(TouchDispatchTest, TouchCarriesFramePixelsAndDesignPoints) {
    setFrameSize(1500, 2668);
    Vec2 inView, location;
    TouchListener* listener = listen(a_, "A", true, true);
    // Replaces the journal callback set by listen(), as this test looks at the touch's coordinates
    // instead.
    listener->onTouchBegan = [&](Touch* touch) {
        inView = touch->getLocationInView();
        location = touch->getLocation();
        return true;
    };
    frames(1);
    // Input comes in frame pixels with y measured down from the top. The view location keeps (200,
    // 2268); the design location flips y to 2668 - 2268 = 400 and halves both for the double-sized
    // frame, giving (100, 200).
    Director::instance().getEventDispatcher().touchBegan(0, Vec2(200, 2668 - 400));
    EXPECT_EQ(inView, Vec2(200, 2268));
    EXPECT_EQ(location, Vec2(100, 200));
}

TEST_F(TouchDispatchTest, KeyReleaseReachesEveryKeyListenerOfTheSceneFrontFirst) {
    Journal keys;
    auto listenForKeys = [&keys](Node* node, const std::string& name) {
        engine::KeyListener* listener = engine::KeyListener::create();
        // The name is copied because the parameter ends with the helper's call, while the journal
        // is held by reference and outlives the key press below.
        listener->onKeyReleased = [&keys, name](engine::KeyCode) { keys.push_back(name); };
        Director::instance().getEventDispatcher().addListener(listener, node);
    };
    listenForKeys(c_, "C");
    listenForKeys(b_, "B");
    engine::RefPtr<Node> offstage(Node::create());
    listenForKeys(offstage.get(), "offstage");
    frames(1);
    keyBack();
    // C was bound first but lies behind B, so the draw order decides. Keys have no claim, so B's
    // callback does not keep the key from C, and the node outside the scene stays unasked.
    EXPECT_EQ(keys, (Journal{"B", "C"}));
}

}  // namespace
