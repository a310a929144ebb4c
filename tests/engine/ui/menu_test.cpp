/*
 * Presses, drags and releases over a Menu check which item's callback runs and which item looks
 * selected meanwhile. The fixture's two overlapping picture items append themselves to one list
 * when chosen, so a test reads both the choice and the number of calls from it. Further tests take
 * the menu away in the middle of a press or from within a callback, and let touches fall through
 * items that cannot be chosen.
 */
#include "engine/ui/menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/ui_test.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;

class MenuTest : public ui_test::UiTest {
protected:
    // Two 256 x 256 items: `left_` centred on (375, 667), `right_` 100 to its right and in front.
    void SetUp() override {
        UiTest::SetUp();
        left_ = MenuItemImage::create("Juego/circulo.png", "Icons/aspaClose.png",
                                      [this](engine::Node* sender) { chosen_.push_back(sender); });
        right_ = MenuItemImage::create("Juego/circulo.png", "",
                                       [this](engine::Node* sender) { chosen_.push_back(sender); });
        ASSERT_TRUE(left_ && right_);
        right_->setPosition(100, 0);
        menu_ = Menu::createWithItems({left_, right_});
        // Item positions count from here, so left_ covers x 247..503 and right_ x 347..603, both
        // over y 539..795. They overlap in x 347..503.
        menu_->setPosition(375, 667);
        show(menu_);
    }

    Menu* menu_ = nullptr;
    MenuItemImage *left_ = nullptr, *right_ = nullptr;
    std::vector<engine::Node*> chosen_;
};

TEST_F(MenuTest, ATapRunsTheFrontItemUnderIt) {
    struct Case {
        const char* name;
        Vec2 down, up;
        std::vector<engine::Node*> expected;
    };
    // x 400 lies in the overlap, where the front item wins. x 260 is on left_ alone and x 600 on
    // right_ alone, so a press on one and a release on the other chooses neither.
    const std::vector<Case> cases = {
        {"tap on the left item", {300, 667}, {300, 667}, {left_}},
        {"tap where both lie", {400, 667}, {400, 667}, {right_}},
        {"released off the item", {300, 667}, {300, 400}, {}},
        {"released on another item", {260, 667}, {600, 667}, {}},
        {"beside every item", {100, 667}, {100, 667}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen_.clear();
        touchDown(c.down);
        touchMove(c.up);
        touchUp(c.up);
        frames(1);
        EXPECT_EQ(chosen_, c.expected);
        EXPECT_FALSE(left_->isHighlighted());
        EXPECT_FALSE(right_->isHighlighted());
    }
}

// Whether the item shows its selected look (its second child) instead of its normal one.
bool showsSelectedLook(engine::Node* item) {
    const std::vector<engine::Node*>& looks = item->getChildren();
    // The size check comes first, so an item without a second look answers false instead of being
    // indexed past its end.
    return looks.size() == 2 && !looks[0]->isVisible() && looks[1]->isVisible();
}

TEST_F(MenuTest, ShowsTheItemSelectedWhileTheFingerIsOnIt) {
    touchDown({300, 667});
    EXPECT_TRUE(left_->isHighlighted());
    EXPECT_TRUE(showsSelectedLook(left_));
    touchMove({300, 300});
    EXPECT_FALSE(left_->isHighlighted());
    EXPECT_FALSE(showsSelectedLook(left_));
    touchMove({300, 660});
    EXPECT_TRUE(left_->isHighlighted());
    touchUp({300, 660});
    EXPECT_FALSE(left_->isHighlighted());
    EXPECT_FALSE(showsSelectedLook(left_));
    // Leaving the item and coming back within one touch still makes a single call, on the release.
    EXPECT_EQ(chosen_, std::vector<engine::Node*>{left_});
}

TEST_F(MenuTest, APressTakenAwayRunsNothing) {
    const engine::RefPtr<Menu> keep(menu_);  // through its removal from the scene
    struct Case {
        const char* name;
        std::function<void()> takeAway;
    };
    const std::vector<Case> cases = {
        {"the system cancels the touch",
         [] { engine::Director::instance().getEventDispatcher().touchCancelled(0, {300, 667}); }},
        {"the menu leaves the scene", [this] { menu_->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!menu_->getParent()) show(menu_);
        chosen_.clear();
        touchDown({300, 667});
        // Stops here if the press did not take, since the checks after it would then pass without
        // showing anything.
        ASSERT_TRUE(left_->isHighlighted());
        c.takeAway();
        EXPECT_FALSE(left_->isHighlighted());
        EXPECT_FALSE(showsSelectedLook(left_));
        // The finger lifts where the item was pressed, which would choose it had the press not
        // been taken away.
        touchUp({300, 667});
        frames(1);
        EXPECT_TRUE(chosen_.empty());
    }
}

TEST_F(MenuTest, DisabledOrHiddenItemsLetTheTouchThrough) {
    int* behind = touchesBehind();
    left_->setEnabled(false);
    tap({300, 667});
    right_->setVisible(false);
    // x 500 lies within both items, but left_ is disabled and right_ hidden, so this tap passes
    // through as well and the count behind reaches 2.
    tap({500, 667});
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(*behind, 2);
}

TEST_F(MenuTest, ATextItemRunsItsCallback) {
    int calls = 0;
    engine::Label* label = engine::Label::createWithSystemFont("Privacy", "", 40);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(label, [&calls](engine::Node*) { ++calls; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_GT(item->getContentSize().width, 0);
    Menu* menu = Menu::createWithItems({item});
    // Well below the fixture's menu, whose items end at y 539, so the tap can only meet the text
    // item.
    menu->setPosition(375, 200);
    show(menu);
    tap({375, 200});
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, SurvivesACallbackThatRemovesTheMenu) {
    left_->setCallback([this](engine::Node*) { menu_->removeFromParent(); });
    tap({300, 667});
    frames(1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // Nothing is expected of this tap; it sends one more touch to the place the removed menu held.
    tap({300, 667});
}

}  // namespace
