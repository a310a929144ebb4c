#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/engine_run.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using engine::Button;
using engine::Layout;
using engine::ScrollView;
using engine::Vec2;
using ui_test::TouchType;
using Scroll = ScrollView::ScrollEventType;
using Selection = ScrollView::EventType;

constexpr int kItems = 10;
constexpr float kItemHeight = 200;

// A vertical list of 400 x 600 at (0, 100), so x 0..400 and y 100..700, holding ten panels of
// 400 x 200 with a 100 x 60 button each at (100, 100) in the panel. Scrolled to offset 0, the
// button of item i is centred on (100, 600 - 200 i) and the panel's empty right half on
// (300, 600 - 200 i).
class ScrollViewTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui_test::addFrame("btn", 100, 60);
        list_ = ScrollView::create();
        list_->setDirection(ScrollView::Direction::VERTICAL);
        list_->setBounceEnabled(true);
        list_->setContentSize(engine::Size(400, 600));
        list_->setPosition(0, 100);
        for (int i = 0; i < kItems; ++i) {
            Layout* panel = Layout::create();
            panel->setContentSize(engine::Size(400, kItemHeight));
            Button* button = Button::create("btn", "", "", engine::TextureResType::PLIST);
            button->setPosition(100, 100);
            button->addTouchEventListener(buttonLog_.callback());
            panel->addChild(button);
            buttons_.push_back(button);
            list_->pushBackCustomItem(panel);
        }
        list_->addEventListener([this](engine::Node*, Selection type) { selections_.push_back(type); });
        list_->addScrollViewEventListener([this](engine::Node*, Scroll type) {
            scrolls_.push_back(type);
            offsets_.push_back(list_->getScrollOffset());
        });
        show(list_);
    }

    static Vec2 buttonOf(int item, float offset = 0) { return {100, 600 - kItemHeight * item + offset}; }
    static Vec2 spaceOf(int item, float offset = 0) { return {300, 600 - kItemHeight * item + offset}; }

    // A finger down on item 1 and moved 20 points up in each of five frames; where it is now.
    Vec2 flick() {
        Vec2 finger = spaceOf(1);
        touchDown(finger);
        for (int i = 0; i < 5; ++i) {
            finger = finger + Vec2(0, 20);
            touchMove(finger);
            frames(1);
        }
        return finger;
    }

    int count(Scroll type) const { return static_cast<int>(std::count(scrolls_.begin(), scrolls_.end(), type)); }

    ScrollView* list_ = nullptr;
    std::vector<Button*> buttons_;
    ui_test::TouchLog buttonLog_;
    std::vector<Selection> selections_;
    std::vector<Scroll> scrolls_;
    std::vector<float> offsets_;
};

TEST_F(ScrollViewTest, LaysItemsOutFromTheStartEdge) {
    EXPECT_FLOAT_EQ(list_->getMaxScrollOffset(), kItems * kItemHeight - 600);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list_->getItem(i)->convertToWorldSpace(Vec2(0, kItemHeight)), Vec2(0, 700 - kItemHeight * i));
    }
    EXPECT_EQ(list_->getItem(kItems), nullptr);

    // Left to right, centred across the strip.
    ScrollView* strip = ScrollView::create();
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    strip->setContentSize(engine::Size(200, 600));
    strip->setPosition(0, 100);
    for (int i = 0; i < 3; ++i) {
        Layout* panel = Layout::create();
        panel->setContentSize(engine::Size(100 + 10 * i, 200));
        strip->pushBackCustomItem(panel);
    }
    show(strip);
    EXPECT_EQ(strip->getItem(0)->convertToWorldSpace(Vec2()), Vec2(0, 300));
    EXPECT_EQ(strip->getItem(1)->convertToWorldSpace(Vec2()), Vec2(100, 300));
    EXPECT_EQ(strip->getItem(2)->convertToWorldSpace(Vec2()), Vec2(210, 300));
    strip->setScrollOffset(50);
    EXPECT_EQ(strip->getItem(1)->convertToWorldSpace(Vec2()), Vec2(50, 300));
}

TEST_F(ScrollViewTest, TapOnAButtonInAnItemSelectsThatItem) {
    list_->setScrollOffset(400);
    frames(1);
    tap(buttonOf(3, 400));
    EXPECT_EQ(selections_, (std::vector<Selection>{Selection::ON_SELECTED_ITEM_START, Selection::ON_SELECTED_ITEM_END}));
    EXPECT_EQ(list_->getCurSelectedIndex(), 3);
    EXPECT_EQ(buttonLog_.events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
}

TEST_F(ScrollViewTest, TapsThatChooseNothing) {
    buttons_[2]->setEnabled(false);
    struct Case {
        const char* name;
        Vec2 down, up;
    };
    const Case cases[] = {
        {"empty space in an item", spaceOf(1), spaceOf(1)},
        {"a disabled button", buttonOf(2), buttonOf(2)},
        {"slid off the button without scrolling", buttonOf(1), buttonOf(1) + Vec2(80, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selections_.clear();
        touchDown(c.down);
        touchMove(c.up);
        touchUp(c.up);
        frames(1);
        EXPECT_TRUE(selections_.empty());
        EXPECT_EQ(list_->getCurSelectedIndex(), -1);
        EXPECT_FLOAT_EQ(list_->getScrollOffset(), 0);
    }
}

TEST_F(ScrollViewTest, DragScrollsFromAnywhereAndSelectsNothing) {
    buttons_[2]->setEnabled(false);
    struct Case {
        const char* name;
        Vec2 start;
        std::vector<TouchType> buttonEvents;
    };
    const Case cases[] = {
        {"from a button", buttonOf(1), {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}},
        {"from empty space", spaceOf(1), {}},
        {"from a disabled button", buttonOf(2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_->setScrollOffset(0);
        buttonLog_.events.clear();
        selections_.clear();
        touchDown(c.start);
        touchMove(c.start + Vec2(0, 5));    // not yet a drag
        touchMove(c.start + Vec2(0, 20));   // now it is: moves the items by this step
        touchMove(c.start + Vec2(0, 120));
        EXPECT_FLOAT_EQ(list_->getScrollOffset(), 115);
        touchUp(c.start + Vec2(0, 120));
        frames(1);
        EXPECT_TRUE(selections_.empty());
        EXPECT_EQ(buttonLog_.events, c.buttonEvents);
        for (Button* button : buttons_) EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ScrollViewTest, MovementAcrossTheDirectionDoesNotScroll) {
    touchDown(spaceOf(1));
    touchMove(spaceOf(1) + Vec2(-90, 0));
    touchUp(spaceOf(1) + Vec2(-90, 0));
    frames(1);
    EXPECT_FLOAT_EQ(list_->getScrollOffset(), 0);
    EXPECT_TRUE(scrolls_.empty());
}

TEST_F(ScrollViewTest, ReportsAScrollEventForEveryChangeOfOffset) {
    touchDown(spaceOf(1));
    for (int step = 1; step <= 4; ++step) touchMove(spaceOf(1) + Vec2(0, 20.f * step));
    touchUp(spaceOf(1) + Vec2(0, 80));
    EXPECT_EQ(count(Scroll::SCROLLING), 4);
    EXPECT_EQ(offsets_, (std::vector<float>{20, 40, 60, 80}));

    list_->setScrollOffset(300);
    EXPECT_EQ(count(Scroll::SCROLLING), 5);
    list_->setScrollOffset(300);  // no change, no event
    list_->setScrollOffset(1e6f);  // clamped to the end
    EXPECT_EQ(count(Scroll::SCROLLING), 6);
    EXPECT_FLOAT_EQ(list_->getScrollOffset(), list_->getMaxScrollOffset());
}

TEST_F(ScrollViewTest, AnOvershootSpringsBackToTheEnd) {
    const float end = list_->getMaxScrollOffset();
    struct Case {
        const char* name;
        float startOffset;
        float pull;  // finger movement in y
        Scroll bounce;
        float settled;
    };
    const Case cases[] = {
        {"pulled down at the top", 0, -100, Scroll::BOUNCE_TOP, 0},
        {"pulled up at the bottom", end, 100, Scroll::BOUNCE_BOTTOM, end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_->setScrollOffset(c.startOffset);
        scrolls_.clear();
        touchDown(spaceOf(1));
        touchMove(spaceOf(1) + Vec2(0, c.pull));
        // Beyond an end the items follow the finger only part of the way.
        const float overshoot = list_->getScrollOffset() - c.settled;
        EXPECT_NE(overshoot, 0);
        EXPECT_LT(std::fabs(overshoot), std::fabs(c.pull));
        touchUp(spaceOf(1) + Vec2(0, c.pull));
        advance(2);
        EXPECT_FLOAT_EQ(list_->getScrollOffset(), c.settled);
        EXPECT_GT(count(c.bounce), 0);
        EXPECT_TRUE(selections_.empty());
    }
}

TEST_F(ScrollViewTest, WithoutBounceTheItemsStopAtTheEnds) {
    list_->setBounceEnabled(false);
    touchDown(spaceOf(1));
    touchMove(spaceOf(1) + Vec2(0, -100));
    EXPECT_FLOAT_EQ(list_->getScrollOffset(), 0);
    touchUp(spaceOf(1) + Vec2(0, -100));
    advance(1);
    EXPECT_FLOAT_EQ(list_->getScrollOffset(), 0);
    EXPECT_TRUE(scrolls_.empty());
}

TEST_F(ScrollViewTest, AHorizontalStripScrollsWithASidewaysDrag) {
    ScrollView* strip = ScrollView::create();
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    strip->setBounceEnabled(true);
    strip->setContentSize(engine::Size(300, 200));
    strip->setPosition(0, 800);  // x 0..300, y 800..1000
    for (int i = 0; i < 4; ++i) {
        Layout* panel = Layout::create();
        panel->setContentSize(engine::Size(200, 200));
        strip->pushBackCustomItem(panel);
    }
    std::vector<Scroll> events;
    strip->addScrollViewEventListener([&events](engine::Node*, Scroll type) { events.push_back(type); });
    show(strip);

    touchDown({250, 900});
    touchMove({150, 900});  // finger to the left: the items follow, later ones come into view
    EXPECT_FLOAT_EQ(strip->getScrollOffset(), 100);
    touchUp({150, 900});
    strip->setScrollOffset(0);
    events.clear();
    touchDown({50, 900});
    touchMove({150, 900});  // to the right at the start: an overshoot
    touchUp({150, 900});
    advance(2);
    EXPECT_FLOAT_EQ(strip->getScrollOffset(), 0);
    EXPECT_GT(std::count(events.begin(), events.end(), Scroll::BOUNCE_LEFT), 0);
}

TEST_F(ScrollViewTest, AFlingCarriesOnAfterTheReleaseAndStops) {
    const Vec2 finger = flick();
    touchUp(finger);
    const float released = list_->getScrollOffset();
    frames(10);
    const float coasting = list_->getScrollOffset();
    EXPECT_GT(coasting, released);
    advance(5);
    const float settled = list_->getScrollOffset();
    frames(1);
    EXPECT_FLOAT_EQ(list_->getScrollOffset(), settled);
    EXPECT_GE(settled, coasting);
    EXPECT_LE(settled, list_->getMaxScrollOffset());
}

// A finger held still for 0.2 s before its release leaves the list at rest, whether the hold
// gets twelve frames or the two of a slow device.
TEST_F(ScrollViewTest, AFingerHeldStillBeforeItsReleaseFlingsNothing) {
    struct Hold {
        int frames;
        float seconds;
    };
    for (const Hold hold : {Hold{12, 1.0f / 60}, Hold{4, 0.05f}, Hold{2, 0.1f}}) {
        const Vec2 finger = flick();
        for (int i = 0; i < hold.frames; ++i) engine::frame(hold.seconds);
        touchUp(finger);
        const float released = list_->getScrollOffset();
        advance(2);
        // Within half a point: what is left of the speed stops within a frame.
        EXPECT_NEAR(list_->getScrollOffset(), released, 0.5f) << hold.frames << " frames of " << hold.seconds << " s";
        list_->setScrollOffset(0);
        frames(1);
    }
}

// A list at rest asks the director for no frame; a finger on it, a fling and a spring back
// keep it stepping until the items stand still again.
TEST_F(ScrollViewTest, AskForFramesOnlyWhileItMoves) {
    const auto still = [] { return std::isinf(engine::Director::instance().secondsUntilNextFrame()); };
    EXPECT_TRUE(still()) << "shown and at rest";
    struct Case {
        const char* name;
        float pull;  // finger movement in y, one step a frame
    };
    const Case cases[] = {{"a fling", 20}, {"an overshoot at the top", -40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_->setScrollOffset(0);
        Vec2 finger = spaceOf(1);
        touchDown(finger);
        EXPECT_FALSE(still()) << "a finger on the list";
        for (int i = 0; i < 5; ++i) {
            finger = finger + Vec2(0, c.pull);
            touchMove(finger);
            frames(1);
        }
        touchUp(finger);
        frames(1);
        EXPECT_FALSE(still()) << "released while moving";
        advance(5);
        const float settled = list_->getScrollOffset();
        EXPECT_TRUE(still());
        frames(1);
        EXPECT_FLOAT_EQ(list_->getScrollOffset(), settled);
    }
}

TEST_F(ScrollViewTest, ItemsOutsideTheListTakeNoTouches) {
    int* behind = touchesBehind();
    // Item 3's button stands across y = 0, below the list's lower edge at 100.
    tap(buttonOf(3) + Vec2(0, 20));
    EXPECT_TRUE(buttonLog_.events.empty());
    EXPECT_TRUE(selections_.empty());
    EXPECT_EQ(*behind, 1);
    // Scrolled into view, the same button takes it.
    list_->setScrollOffset(400);
    frames(1);
    tap(buttonOf(3, 400));
    EXPECT_EQ(buttonLog_.events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
    EXPECT_EQ(*behind, 1);
}

// The selection handler of the level list replaces the scene; the sanitizer builds check that
// nothing is used after it is freed.
// One quad a button: only the items that overlap the list are drawn, wherever it is scrolled.
TEST_F(ScrollViewTest, DrawsOnlyTheItemsThatOverlapTheList) {
    const struct {
        float offset;
        std::size_t shown;
    } cases[] = {{0, 3}, {100, 4}, {1000, 3}, {1400, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        list_->setScrollOffset(c.offset);
        frames(1);
        EXPECT_EQ(renderer_.quadCount(), c.shown);
    }
    list_->setClippingEnabled(false);
    frames(1);
    EXPECT_EQ(renderer_.quadCount(), static_cast<std::size_t>(kItems)) << "unclipped, every item may show";
}

// An item's content may stand beyond the item's own box (the learn strip sets each circle
// further along its panel): it is drawn wherever it reaches into the list.
TEST_F(ScrollViewTest, DrawsWhatAnItemPlacesBeyondItsBox) {
    frames(1);
    Button* last = buttons_.back();
    const Vec2 inView = buttons_.front()->getParent()->convertToWorldSpace(buttons_.front()->getPosition());
    last->setPosition(last->getParent()->convertToNodeSpace(inView + Vec2(200, 0)));
    frames(1);
    EXPECT_EQ(renderer_.quadCount(), 4u);
}

TEST_F(ScrollViewTest, SurvivesASelectionHandlerThatRemovesTheList) {
    for (bool replaceScene : {false, true}) {
        SCOPED_TRACE(replaceScene ? "scene replaced" : "list removed");
        int ends = 0;
        list_->addEventListener([this, &ends, replaceScene](engine::Node*, Selection type) {
            if (type != Selection::ON_SELECTED_ITEM_END) return;
            ++ends;
            if (replaceScene) {
                engine::Director::instance().replaceScene(engine::Scene::create());
            } else {
                list_->removeFromParent();
            }
        });
        list_->retain();  // kept for the second round
        tap(buttonOf(1));
        frames(2);
        tap(buttonOf(1));
        EXPECT_EQ(ends, 1);
        if (!replaceScene) {
            EXPECT_EQ(list_->getParent(), nullptr);
            show(list_);
        }
        list_->release();
    }
}

}  // namespace
