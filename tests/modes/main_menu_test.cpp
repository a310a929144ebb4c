/*
 * Runs the main menu as a real scene and checks its cards, its banner request, and its answers to
 * touches and the back key. Each test builds a new menu, moves time on with advance(), and touches
 * it at the design-frame points below. A choice shows up in two places, the global nGameMode and
 * the scene asked of the Director, so the touch tests set the mode to 0 before they build. The
 * delay before the cards turn matters too, because touches are tried on both sides of it.
 */
#include "modes/main_menu.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "base/globals.h"
#include "base/multi_resolucion.h"
#include "base/text_tones.h"
#include "engine/text/label.h"
#include "kana/card_sprite.h"
#include "modes/level_menu_list.h"
#include "tests/support/menu_fixture.h"

namespace {

using engine::Vec2;
using menu_test::findAllOf;
using menu_test::findFirst;

// Card centres on the 750 x 1334 design frame.
constexpr Vec2 kLowerLeft(223.6f, 590.6f);
constexpr Vec2 kLowerRight(536.1f, 590.6f);
constexpr Vec2 kUpperLeft(223.6f, 870.6f);
constexpr Vec2 kUpperRight(536.1f, 870.6f);
constexpr Vec2 kArrow(686, 1284);

class MainMenuTest : public menu_test::MenuTest {
protected:
    // Returns null if the running layer is not a main menu, so tests that use the pointer check it
    // first.
    mainMenu* build() {
        runScene(mainMenu::scene());
        return dynamic_cast<mainMenu*>(runningLayer());
    }

    // A requested scene becomes the running one only with a later frame, so the pending scene is
    // looked at first and the running one otherwise.
    bool levelListIsNext() const {
        engine::Director& director = engine::Director::instance();
        engine::Scene* next = director.getNextScene() ? director.getNextScene() : director.getRunningScene();
        return findFirst<LevelMenuList>(next) != nullptr;
    }
};

TEST_F(MainMenuTest, DealsFourCardsOfWhichTheDiagonalPairIsShown) {
    mainMenu* menu = build();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->cards.size(), 4u);
    // The places follow the cards' index: lower row first, left before right. Cards 1 and 2 are
    // therefore the visible diagonal, lower right and upper left.
    const Vec2 places[] = {kLowerLeft, kLowerRight, kUpperLeft, kUpperRight};
    for (int i = 0; i < 4; ++i) {
        CardSprite* card = menu->cards[i];
        EXPECT_EQ(card->cardValue, i);
        EXPECT_EQ(card->getParent(), menu);
        EXPECT_NEAR(card->getPositionX(), places[i].x, 0.01) << i;
        EXPECT_NEAR(card->getPositionY(), places[i].y, 0.01) << i;
        EXPECT_EQ(card->isVisible(), i == 1 || i == 2) << i;
        EXPECT_EQ(card->frontSprite->getOpacity(), 225) << i;
    }
}

TEST_F(MainMenuTest, CardsAreOneAndAHalfTimesRAsHighAsWideOnAnotherAspect) {
    // The frame size has to change before the build, since the cards' scale depends on the view's
    // scale.
    setFrameSize(1080, 2340);
    mainMenu* menu = build();
    ASSERT_NE(menu, nullptr);
    const float sx = view_.getScaleX(), sy = view_.getScaleY();
    // The larger scale is divided by the smaller, so r is at least 1 whichever axis is stretched
    // more.
    const float r = std::max(sx, sy) / std::min(sx, sy);
    // Makes sure this frame really distorts the picture. With r at 1 the height check below could
    // not tell a corrected card from an uncorrected one.
    ASSERT_GT(r, 1.1f);
    for (CardSprite* card : menu->cards) {
        EXPECT_FLOAT_EQ(card->getScaleX(), 1.5f);
        EXPECT_FLOAT_EQ(card->getScaleY(), 1.5f * r);
    }
}

TEST_F(MainMenuTest, ShownCardsCarryTheirLabelsOnTheFront) {
    mainMenu* menu = build();
    ASSERT_NE(menu, nullptr);
    const struct {
        int card;
        const char* kana;
        const char* romaji;
    } cases[] = {{2, "ひらがな", "Hiragana"}, {1, "カタカナ", "Katakana"}};
    for (const auto& c : cases) {
        std::vector<engine::Label*> labels = findAllOf<engine::Label>(menu->cards[c.card]->frontSprite);
        ASSERT_EQ(labels.size(), 2u) << c.kana;
        engine::Label* kana = labels[0];
        engine::Label* romaji = labels[1];
        EXPECT_EQ(kana->getString(), c.kana);
        EXPECT_EQ(romaji->getString(), c.romaji);
        EXPECT_EQ(kana->getColor(), engine::Color3B::BLACK);
        EXPECT_EQ(romaji->getColor(), kReadingRed);
        EXPECT_FLOAT_EQ(kana->getFontSize(), 45);
        EXPECT_FLOAT_EQ(romaji->getFontSize(), 35);
        // Kana just above the front's middle line, romaji just below it, both mirrored back.
        const float middle = menu->cards[c.card]->frontSprite->getBoundingBox().size.height / 2;
        // Each label is moved away from the middle line by half its own height, so the two meet at
        // the line without overlapping.
        EXPECT_FLOAT_EQ(kana->getPositionY(), middle + kana->getContentSize().height / 2);
        EXPECT_FLOAT_EQ(romaji->getPositionY(), middle - romaji->getContentSize().height / 2);
        EXPECT_FLOAT_EQ(kana->getRotationSkewY(), 180);
    }
    // The hidden cards' fronts have no children at all, so no label is waiting there unseen.
    for (int hidden : {0, 3}) EXPECT_EQ(menu->cards[hidden]->frontSprite->getChildrenCount(), 0u);
}

TEST_F(MainMenuTest, ShownCardsTurnHalfASecondAfterTheBuild) {
    mainMenu* menu = build();
    ASSERT_NE(menu, nullptr);
    // Stops shortly before the turn is due. The next step brings the total to 0.8 s, past the end
    // of the turn at 0.7 s.
    advance(0.45f);
    for (CardSprite* card : menu->cards) EXPECT_FALSE(card->faceUp);
    advance(0.35f);  // the turn starts at 0.5 s and lasts 0.2 s
    for (int i = 0; i < 4; ++i) {
        const bool shown = i == 1 || i == 2;
        EXPECT_EQ(menu->cards[i]->faceUp, shown) << i;
        EXPECT_EQ(menu->cards[i]->frontSprite->isVisible(), shown) << i;
        EXPECT_FALSE(menu->cards[i]->flipping) << i;
    }
}

TEST_F(MainMenuTest, BuildingRequestsAndShowsTheHomeBanner) {
    // Drops the calls recorded so far, so that only those made by this build are searched.
    ads_->clearCalls();
    build();
    const std::vector<std::string>& calls = ads_->calls();
    auto cache = std::find(calls.begin(), calls.end(), "cache home");
    ASSERT_NE(cache, calls.end());
    // The search starts at the cache call, not at the beginning, so it also proves that the banner
    // was requested before it was shown.
    EXPECT_NE(std::find(cache, calls.end(), "show home"), calls.end());
}

TEST_F(MainMenuTest, TouchOnAShownCardChoosesItsSyllabaryTurnedOrNot) {
    const struct {
        const char* name;
        Vec2 at;
        float after;  // seconds after the build
        int mode;
    } cases[] = {
        {"hiragana face down", kUpperLeft, 0.1f, 1},
        {"katakana face down", kLowerRight, 0.1f, 2},
        {"hiragana turned", kUpperLeft, 1.0f, 1},
        {"katakana turned", kLowerRight, 1.0f, 2},
    };
    for (const auto& c : cases) {
        nGameMode = 0;
        build();
        advance(c.after);
        // Only the press is sent. The mode and the next scene are checked before any release, so
        // the choice has to be made on touch down.
        touchDown(c.at);
        EXPECT_EQ(nGameMode, c.mode) << c.name;
        EXPECT_TRUE(levelListIsNext()) << c.name;
        // One frame lets the Director swap the scenes. The finger is lifted only after that, so
        // that the next case starts without a touch held down.
        frames(1);
        EXPECT_NE(findFirst<LevelMenuList>(engine::Director::instance().getRunningScene()), nullptr) << c.name;
        touchUp(c.at);
        frames(1);
    }
}

TEST_F(MainMenuTest, TouchOnAHiddenCardOrEmptySpaceChangesNothingAndIsClaimed) {
    // The first two points are the hidden cards' places and the other two are bare background.
    for (Vec2 at : {kLowerLeft, kUpperRight, Vec2(375, 120), Vec2(20, 1000)}) {
        nGameMode = 0;
        mainMenu* menu = build();
        advance(1.0f);
        // The handler is called directly because its return value, the claim on the touch, cannot
        // be seen through tap().
        engine::Touch touch(0, view_.designToPixel(at), at);
        EXPECT_TRUE(menu->onTouchBegan(&touch));
        tap(at);
        EXPECT_EQ(nGameMode, 0) << at.x << "," << at.y;
        EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
        EXPECT_EQ(runningLayer(), menu);
    }
}

TEST_F(MainMenuTest, BackKeyClosesAnOpenPanelFirstThenEndsTheGame) {
    mainMenu* menu = build();
    tap(kArrow);
    // The panel must be open here, or the first back key would end the game and the rest would
    // test nothing.
    ASSERT_TRUE(BotonesLayer::isLayerPublicidad);
    keyBack();
    EXPECT_FALSE(engine::Director::instance().isEnded());
    EXPECT_FALSE(BotonesLayer::isLayerPublicidad);
    // The flag alone is not enough: the panel's node must be gone from the menu and the button
    // that stands there without a panel must be present.
    EXPECT_EQ(menu->getChildByTag(BotonesLayer::kTagPublicidadTop), nullptr);
    EXPECT_NE(menu->getChildByTag(BotonesLayer::kTagBotonMasJuegos), nullptr);
    keyBack();
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

TEST_F(MainMenuTest, BackKeyWithoutPanelEndsTheGame) {
    build();
    keyBack();
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

}  // namespace
