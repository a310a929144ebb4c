/*
 * Drives a Button with simulated touches and checks the touch phases it reports, its highlight,
 * which of its looks is visible and whether the touch goes on to what lies behind it. The fixture
 * registers three picture frames, and makeButton builds a button from them at a fixed place, so
 * the tests can use fixed touch points. Touch phases land in a log shared by the rounds of a
 * table-driven test, which is why those loops clear it first. The last test lets the callback
 * alter the scene while the touch is still being delivered.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test.h"

namespace {

using engine::Button;
using engine::Vec2;
using ui_test::TouchType;

class ButtonTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        normal_ = ui_test::addFrame("btn", 100, 60);
        pressed_ = ui_test::addFrame("btn_pressed", 100, 60);
        disabled_ = ui_test::addFrame("btn_disabled", 100, 60);
    }

    // A 100 x 60 button centred on (200, 300): x 150..250, y 270..330.
    Button* makeButton(engine::Node* parent, const std::string& pressed = "btn_pressed",
                       const std::string& disabled = "btn_disabled") {
        Button* button = Button::create("btn", pressed, disabled, engine::TextureResType::PLIST);
        button->setPosition(200, 300);
        button->addTouchEventListener(log_.callback());
        parent->addChild(button);
        frames(1);
        return button;
    }

    // Textures of the three frames, kept so that lookOf can find the sprite inside a button that
    // shows a given one.
    engine::Texture *normal_ = nullptr, *pressed_ = nullptr, *disabled_ = nullptr;
    ui_test::TouchLog log_;
};

TEST_F(ButtonTest, ReportsEachPhaseOfATouch) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        std::vector<TouchType> expected;
    };
    // The button covers x 150..250 and y 270..330. Its corner (250, 330) still counts as on it,
    // while (251, 300), one point further right, cancels.
    const Case cases[] = {
        {"tap", {}, {200, 300}, {TouchType::BEGAN, TouchType::ENDED}},
        {"released on the edge", {}, {250, 330}, {TouchType::BEGAN, TouchType::ENDED}},
        {"released outside", {{400, 300}}, {400, 300}, {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}},
        {"dragged off and back", {{400, 300}, {210, 305}}, {210, 305},
         {TouchType::BEGAN, TouchType::MOVED, TouchType::MOVED, TouchType::ENDED}},
        {"released just outside", {}, {251, 300}, {TouchType::BEGAN, TouchType::CANCELED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.events.clear();
        Button* button = makeButton(scene_);
        touchDown({200, 300});
        // Cases without moves go straight from press to release, so no MOVED is expected and the
        // release point alone decides between ENDED and CANCELED.
        for (Vec2 point : c.moves) touchMove(point);
        touchUp(c.release);
        frames(1);
        EXPECT_EQ(log_.events, c.expected);
        EXPECT_FALSE(button->isHighlighted());
        // Taken out so that the next round's button, made at the same place, is the only one
        // there.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, HighlightFollowsTheFinger) {
    Button* button = makeButton(scene_);
    touchDown({200, 300});
    EXPECT_TRUE(button->isHighlighted());
    touchMove({400, 300});
    EXPECT_FALSE(button->isHighlighted());
    touchMove({200, 310});
    EXPECT_TRUE(button->isHighlighted());
    touchUp({200, 310});
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTest, UntouchableButtonLeavesTheTouchToWhatIsBehind) {
    struct Case {
        const char* name;
        void (*setUp)(Button*);
        Vec2 point;
        int expectedBehind;
    };
    // An expectedBehind of 1 means the touch passed the button by and reached what is behind; 0
    // means the button kept it.
    const Case cases[] = {
        {"enabled, on it", [](Button*) {}, {200, 300}, 0},
        {"enabled, beside it", [](Button*) {}, {300, 300}, 1},
        {"disabled", [](Button* b) { b->setEnabled(false); }, {200, 300}, 1},
        {"touches off", [](Button* b) { b->setTouchEnabled(false); }, {200, 300}, 1},
        {"hidden", [](Button* b) { b->setVisible(false); }, {200, 300}, 1},
        {"parent hidden", [](Button* b) { b->getParent()->setVisible(false); }, {200, 300}, 1},
    };
    int* behind = touchesBehind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.events.clear();
        *behind = 0;
        // The button hangs under its own node, so the "parent hidden" case can hide that parent
        // without hiding the whole scene, and removing the node clears the round.
        engine::Node* holder = show(engine::Node::create());
        c.setUp(makeButton(holder));
        frames(1);
        tap(c.point);
        EXPECT_EQ(*behind, c.expectedBehind);
        // Exactly one side may get the touch: the button's log is empty just when the touch was
        // counted behind it.
        EXPECT_EQ(log_.events.empty(), c.expectedBehind == 1);
        holder->removeFromParent();
    }
}

TEST_F(ButtonTest, FrontButtonTakesAnOverlappingTouch) {
    makeButton(scene_);
    ui_test::TouchLog frontLog;
    Button* front = Button::create("btn", "", "", engine::TextureResType::PLIST);
    // Centred on x 220 it covers 170..270 and overlaps the other button's 150..250, so the tap at
    // x 210 lies on both.
    front->setPosition(220, 300);
    front->addTouchEventListener(frontLog.callback());
    show(front, 1);
    tap({210, 300});
    EXPECT_TRUE(log_.events.empty());
    EXPECT_EQ(frontLog.events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
}

TEST_F(ButtonTest, ShowsTheLookOfItsState) {
    Button* button = makeButton(scene_);
    engine::Sprite* normal = ui_test::lookOf(button, normal_);
    engine::Sprite* pressed = ui_test::lookOf(button, pressed_);
    engine::Sprite* disabled = ui_test::lookOf(button, disabled_);
    ASSERT_TRUE(normal && pressed && disabled);
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 60));
    // Looks are placed in the button's own coordinates: the middle of 100 x 60 is (50, 30).
    EXPECT_EQ(normal->getPosition(), Vec2(50, 30));

    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    touchDown({200, 300});
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    touchUp({200, 300});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());

    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    button->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());
}

TEST_F(ButtonTest, WithoutPressedOrDisabledImageTheNormalLookStands) {
    Button* button = makeButton(scene_, "", "");
    engine::Sprite* normal = ui_test::lookOf(button, normal_);
    ASSERT_NE(normal, nullptr);
    touchDown({200, 300});
    EXPECT_TRUE(normal->isVisible());
    // With no pressed look to switch to, the press shows as the normal look enlarged to 1.1, and
    // the release must bring it back to 1.0.
    EXPECT_FLOAT_EQ(normal->getScale(), 1.1f);
    touchUp({200, 300});
    EXPECT_FLOAT_EQ(normal->getScale(), 1.0f);
    button->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(ButtonTest, OpacityAndColourReachLooksAndChildren) {
    Button* button = makeButton(scene_);
    // One child joins before the opacity and colour are set and one after, so both passing a
    // change down and taking it over on joining are checked.
    engine::Sprite* before = engine::Sprite::createWithSpriteFrameName("btn");
    button->addChild(before);
    button->setOpacity(150);
    button->setColor(engine::Color3B(10, 20, 30));
    engine::Sprite* after = engine::Sprite::createWithSpriteFrameName("btn");
    button->addChild(after);
    for (engine::Node* node : {static_cast<engine::Node*>(ui_test::lookOf(button, normal_)),
                               static_cast<engine::Node*>(before), static_cast<engine::Node*>(after)}) {
        EXPECT_EQ(node->getDisplayedOpacity(), 150);
        EXPECT_EQ(node->getDisplayedColor(), engine::Color3B(10, 20, 30));
    }
}

TEST_F(ButtonTest, ImageFilesGiveLooksAndAMissingOneGivesAnEmptyButton) {
    Button* button = show(Button::create("Juego/circulo.png"));
    EXPECT_EQ(button->getContentSize(), engine::Size(256, 256));

    // A picture that cannot be found still yields a button, but one with no size and no children.
    // The tap lands ten points above its position, outside that empty box, so nothing is reported.
    Button* missing = Button::create("Juego/no_such_image.png");
    ASSERT_NE(missing, nullptr);
    missing->setPosition(200, 300);
    missing->addTouchEventListener(log_.callback());
    show(missing);
    EXPECT_EQ(missing->getContentSize(), engine::Size());
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    tap({200, 310});
    EXPECT_TRUE(log_.events.empty());
}

// The button's callback changes the tree under the dispatcher; the sanitizer builds check that
// nothing is used after it is freed.
TEST_F(ButtonTest, SurvivesACallbackThatRemovesItOrReplacesTheScene) {
    struct Case {
        const char* name;
        TouchType when;
        bool replaceScene;
        std::vector<TouchType> expected;
    };
    const Case cases[] = {
        {"removed on release", TouchType::ENDED, false, {TouchType::BEGAN, TouchType::ENDED}},
        {"removed on press", TouchType::BEGAN, false, {TouchType::BEGAN}},
        {"scene replaced on release", TouchType::ENDED, true, {TouchType::BEGAN, TouchType::ENDED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each round, since the last case replaces the scene it runs in.
        scene_ = engine::Scene::create();
        engine::Director::instance().replaceScene(scene_);
        frames(1);
        std::vector<TouchType> events;
        Button* button = makeButton(scene_);
        button->addTouchEventListener([&events, c](engine::Node* sender, TouchType type) {
            // Recorded before the tree changes, so nothing in the lambda is left to run after the
            // removal or replacement.
            events.push_back(type);
            if (type != c.when) return;
            if (c.replaceScene) {
                engine::Director::instance().replaceScene(engine::Scene::create());
            } else {
                sender->removeFromParent();
            }
        });
        tap({200, 300});
        frames(2);
        // A second tap on the same spot must add no event: the expected lists hold one touch only,
        // and just its BEGAN when the press itself removes the button.
        tap({200, 300});
        EXPECT_EQ(events, c.expected);
        // After a replacement scene_ still points at the scene that was swapped out, so its
        // children are counted only in the removal cases.
        if (!c.replaceScene) {
            EXPECT_EQ(scene_->getChildrenCount(), 0u);
        }
    }
}

}  // namespace
