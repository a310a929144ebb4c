/*
 * Taps and drags on a CheckBox check when its selection flips, when its listeners are called and
 * which of its pictures are visible. The fixture loads a background, a pressed background and a
 * cross, then records selection changes and touch phases in two separate lists. That lets a test
 * tell a touch that was seen from one that changed the selection.
 */
#include "engine/ui/check_box.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test.h"

namespace {

using engine::CheckBox;
using ui_test::TouchType;

class CheckBoxTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        background_ = ui_test::addFrame("box", 60, 60);
        pressed_ = ui_test::addFrame("box_pressed", 60, 60);
        cross_ = ui_test::addFrame("box_cross", 40, 40);
        box_ = CheckBox::create();
        box_->loadTextureBackGround("box", engine::TextureResType::PLIST);
        box_->loadTextureBackGroundSelected("box_pressed", engine::TextureResType::PLIST);
        box_->loadTextureFrontCross("box_cross", engine::TextureResType::PLIST);
        box_->setPosition(300, 400);  // x 270..330, y 370..430
        // The selection must already have its new value when the listener runs, so every call made
        // in these tests is checked against isSelected().
        box_->addEventListener([this](CheckBox* sender, CheckBox::EventType type) {
            selections_.push_back(type);
            EXPECT_EQ(sender->isSelected(), type == CheckBox::EventType::SELECTED);
        });
        box_->addTouchEventListener(log_.callback());
        show(box_);
    }

    engine::Texture *background_ = nullptr, *pressed_ = nullptr, *cross_ = nullptr;
    CheckBox* box_ = nullptr;
    std::vector<CheckBox::EventType> selections_;
    ui_test::TouchLog log_;
};

TEST_F(CheckBoxTest, EachReleaseOnItFlipsItAndCallsBack) {
    using E = CheckBox::EventType;
    engine::Sprite* cross = ui_test::lookOf(box_, cross_);
    ASSERT_NE(cross, nullptr);
    EXPECT_FALSE(cross->isVisible());

    tap({300, 400});
    EXPECT_TRUE(box_->isSelected());
    EXPECT_TRUE(cross->isVisible());
    // Off centre but still on the box, which reaches to (330, 430).
    tap({320, 420});
    EXPECT_FALSE(box_->isSelected());
    EXPECT_FALSE(cross->isVisible());
    tap({300, 400});
    EXPECT_EQ(selections_, (std::vector<E>{E::SELECTED, E::UNSELECTED, E::SELECTED}));
    // Three taps give three selection changes but six touch phases, as each press and each release
    // is logged.
    EXPECT_EQ(log_.events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED, TouchType::BEGAN,
                                                   TouchType::ENDED, TouchType::BEGAN, TouchType::ENDED}));
}

TEST_F(CheckBoxTest, ReleaseOutsideLeavesItAsItWas) {
    box_->setSelected(true);
    touchDown({300, 400});
    touchMove({500, 400});
    touchUp({500, 400});
    EXPECT_TRUE(box_->isSelected());
    // Covers two things: neither the release at x 500, beyond the right edge at 330, nor the
    // earlier setSelected(true) from code may call the selection listener.
    EXPECT_TRUE(selections_.empty());
    EXPECT_EQ(log_.events.back(), TouchType::CANCELED);
}

TEST_F(CheckBoxTest, ShowsThePressedBackgroundWhileHeld) {
    engine::Sprite* background = ui_test::lookOf(box_, background_);
    engine::Sprite* pressed = ui_test::lookOf(box_, pressed_);
    ASSERT_TRUE(background && pressed);
    // The box takes the 60 x 60 of its background, not the 40 x 40 of the cross.
    EXPECT_EQ(box_->getContentSize(), engine::Size(60, 60));
    EXPECT_TRUE(background->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    touchDown({300, 400});
    EXPECT_FALSE(background->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    touchUp({300, 400});
    EXPECT_TRUE(background->isVisible());
    EXPECT_FALSE(pressed->isVisible());
}

}  // namespace
