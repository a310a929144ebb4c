// The shared button and check box factory, and the panel that swallows touches.
#include <cmath>

#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "scoring/button_fin.h"
#include "scoring/menu_layer.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vec2;

// The middle of the 750 x 1334 design area: 750 / 2 and 1334 / 2. At scale 0.85 a 128-wide button
// reaches 54.4 points to either side of it.
constexpr Vec2 kAt{375, 667};
constexpr const char* kFont = "Font/Roboto-Bold.ttf";

// Gives each test a running scene with one layer, screen_, that the factory inserts into, so a
// touch at kAt goes through real dispatch to the button.
class ButtonFinTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The frames must be in the cache before a button is built: the factory gets names such as
        // "boton00.png", and a later test expects the atlas frame's 128 x 128 size.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/botonesMenu.plist");
        engine::Scene* scene = engine::Scene::create();
        screen_ = engine::Layer::create();
        scene->addChild(screen_);
        runScene(scene);
    }
    void TearDown() override {
        // The frame cache is one shared instance that outlives the fixture, so it is emptied here;
        // otherwise later tests would find these frames already loaded.
        engine::SpriteFrameCache::instance().removeAll();
        EngineTest::TearDown();
    }
    // Inserts a button with tag 7, scale 0.85, text "Go" and caption "Home", then runs one frame
    // before handing it out. The action counts into runs_. Each call adds another button to
    // screen_ and leaves the earlier ones there.
    engine::Button* button(const std::string& icon = "", const std::string& font = kFont, float iconScale = 1.0f) {
        engine::Button* made = ButtonFin::insertButtonFin(7, screen_, "boton00.png", "boton00OFF.png", icon, kAt,
                                                          0.85f, iconScale, font, "Go", "Home", [this] { ++runs_; });
        frames(1);
        return made;
    }
    // The caption: the label added to the screen itself.
    engine::Label* caption() const {
        // Looks only at direct children of screen_. The "Go" text is a child of the button, two
        // levels further down, so it can't be mistaken for the caption. With several buttons the
        // first label found wins.
        for (engine::Node* child : screen_->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    }
    // Gives the first direct child of type T, or nullptr; grandchildren are not searched.
    template <class T>
    static T* childOf(engine::Node* node) {
        for (engine::Node* child : node->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    engine::Layer* screen_ = nullptr;
    int runs_ = 0;
};

// The holder stays at (0, 0), so the button's position inside it equals its position on the
// screen. Holder and button both carry the tag: a lookup by 7 on the screen finds the holder, and
// the same lookup on the holder finds the button.
TEST_F(ButtonFinTest, TheButtonSitsInATaggedHolderOnTheParent) {
    engine::Button* made = button();
    auto* holder = dynamic_cast<ButtonFin*>(made->getParent());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent(), screen_);
    EXPECT_EQ(holder->getTag(), 7);
    EXPECT_EQ(made->getTag(), 7);
    EXPECT_EQ(holder->getPosition(), Vec2(0, 0));
    EXPECT_EQ(made->getPosition(), kAt);
    EXPECT_FLOAT_EQ(made->getScale(), 0.85f);
    EXPECT_TRUE(made->isTouchEnabled());
    // The content size leaves the button's scale out: 128 here, although 128 x 0.85 = 108.8 is
    // drawn.
    EXPECT_EQ(made->getContentSize(), engine::Size(128, 128)) << "the atlas frame was used";
}

TEST_F(ButtonFinTest, TheActionRunsOnAReleaseOnTheButtonOnly) {
    button();
    tap(kAt);
    EXPECT_EQ(runs_, 1);
    // The second gesture starts on the button but ends 300 points to the right, far beyond the
    // 54.4 the button reaches, so the count has to stay at 1.
    touchDown(kAt);
    frames(1);
    touchMove({kAt.x + 300, kAt.y});
    frames(1);
    touchUp({kAt.x + 300, kAt.y});
    frames(1);
    EXPECT_EQ(runs_, 1) << "released outside";
}

// The string word lives inside the action's closure. Removing the button must not destroy that
// closure while it runs, or reading word after the removal would touch freed memory.
TEST_F(ButtonFinTest, AnActionThatRemovesItsButtonEndsSafely) {
    std::string seen;
    // The action goes on using what it holds after taking its own button away.
    ButtonFin::insertButtonFin(1, screen_, "boton00.png", "boton00OFF.png", "", kAt, 1, 1, kFont, "", "",
                               [this, &seen, word = std::string("still here")] {
                                   // The removal has to come before the read of word; in the other
                                   // order the test would pass even if the closure died with its
                                   // button.
                                   screen_->removeAllChildren();
                                   seen = word;
                               });
    frames(1);
    tap(kAt);
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    EXPECT_EQ(seen, "still here");
}

// The icon is the one sprite in front of the button's looks (which lie at z -1).
engine::Sprite* iconOf(engine::Button* button) {
    for (engine::Node* child : button->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getLocalZOrder() >= 0) return sprite;
    return nullptr;
}

// The box is measured in the button's own coordinates, so the button's 0.85 plays no part: icon
// scale 0.5 gives 128 x 0.5 = 64 wide. The origin stays at (0, 0) for both scales, which a centred
// icon would not do.
TEST_F(ButtonFinTest, TheIconSharesTheButtonsLowerLeftCornerAtAnyScale) {
    for (float iconScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(iconScale);
        engine::Sprite* icon = iconOf(button("Menu/home.png", kFont, iconScale));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getBoundingBox().origin, Vec2(0, 0));
        EXPECT_FLOAT_EQ(icon->getBoundingBox().size.width, 128 * iconScale);
    }
}

TEST_F(ButtonFinTest, AnEmptyIconNameAddsNoIcon) { EXPECT_EQ(iconOf(button()), nullptr); }

// Both numbers carry the button's 0.85: 26.35 is 31 x 0.85 and 68 is 80 x 0.85. Only the height
// shifts; the caption keeps the button's x.
TEST_F(ButtonFinTest, TheCaptionScalesAndDropsWithTheButton) {
    button();
    engine::Label* under = caption();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->getString(), "Home");
    EXPECT_NEAR(under->getFontSize(), 26.35f, 1e-4);
    EXPECT_NEAR(under->getPositionY(), kAt.y - 68, 1e-3);
    EXPECT_FLOAT_EQ(under->getPositionX(), kAt.x);
    EXPECT_EQ(under->getColor(), engine::Color3B(36, 33, 33));
}

// A font file that can't be found must still give a label with the same text, size and place. (64,
// 64) is the middle of the 128 x 128 button in its own coordinates.
TEST_F(ButtonFinTest, TheTextStandsWhiteInTheMiddleInAnyFont) {
    for (const char* font : {kFont, "Font/NoSuchFont.ttf"}) {
        SCOPED_TRACE(font);
        engine::Button* made = button("", font);
        engine::Label* text = childOf<engine::Label>(made);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "Go");
        EXPECT_FLOAT_EQ(text->getFontSize(), 1.0f);
        EXPECT_EQ(text->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(text->getPosition(), Vec2(64, 64));
    }
}

// The box starts selected, so two taps take it to false and back to true, with one run of the
// action for each. Unlike the image button, the box itself carries no tag.
TEST_F(ButtonFinTest, EachTapOfACheckBoxFlipsItAndRunsTheAction) {
    engine::CheckBox* box = ButtonFin::insertCheckBox(1, screen_, "boton01.png", "boton00OFF.png",
                                                      "Menu/sonidoON.png", "Menu/sonidoOFF.png", kAt, true,
                                                      [this] { ++runs_; });
    frames(1);
    ASSERT_NE(box, nullptr);
    auto* holder = dynamic_cast<ButtonFin*>(box->getParent());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent(), screen_);
    EXPECT_EQ(box->getTag(), engine::Node::INVALID_TAG);
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    EXPECT_EQ(holder->getChildren()[0]->getPosition(), kAt) << "the label sprite, under the box";
    EXPECT_TRUE(box->isSelected());
    tap(kAt);
    EXPECT_EQ(runs_, 1);
    EXPECT_FALSE(box->isSelected());
    tap(kAt);
    EXPECT_EQ(runs_, 2);
    EXPECT_TRUE(box->isSelected());
}

// Order of insertion decides who gets the touch: the first button was added before the panel and
// stays silent, the second was added after it and answers.
TEST_F(ButtonFinTest, APanelSwallowsTouchesForWhatLiesUnderIt) {
    button();
    MenuLayer* panel = MenuLayer::create(engine::Color4B(0, 0, 0, 220));
    ASSERT_NE(panel, nullptr);
    screen_->addChild(panel);
    frames(1);
    tap(kAt);
    EXPECT_EQ(runs_, 0) << "the button lies under the panel";

    int above = 0;
    ButtonFin::insertButtonFin(1, screen_, "boton00.png", "boton00OFF.png", "", kAt, 1, 1, kFont, "", "",
                               [&] { ++above; });
    frames(1);
    tap(kAt);
    EXPECT_EQ(above, 1) << "a button added after the panel still works";
    // Still 0 after the second tap: the upper button's touch does not go on to the one below it.
    EXPECT_EQ(runs_, 0);
}

}  // namespace
