// The mode choice and the learn screen: their cards, the strip, and the way to the test.
#include <gmock/gmock.h>

#include <cmath>

#include "base/visible_rect.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "kana/card_sprite.h"
#include "modes/game_layer.h"
#include "modes/learn_game.h"
#include "modes/level_menu_learn.h"
#include "modes/level_menu_list.h"
#include "modes/level_menu_quiz.h"
#include "tests/modes/levels_fixture.h"

namespace {

using engine::Vec2;
using levels_test::findAllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;

class LearnScreensTest : public levels_test::LevelsTest {};

TEST_F(LearnScreensTest, TheModeChoiceDealsTwoCardsThatTurnAfterAFifthOfASecond) {
    LearnGame* screen = show<LearnGame>(LearnGame::scene());
    ASSERT_NE(screen, nullptr);
    // Both cards are placed relative to the centre of the visible area, so the expected positions
    // hold whatever the screen's shape is.
    const Vec2 center = VisibleRect::center();
    const struct {
        CardSprite* card;
        Vec2 offset;
        const char* upper;
        const char* lower;
    } cases[] = {{screen->learnCard, Vec2(-100, 300), "学びます", "Learn"},
                 {screen->gameCard, Vec2(100, -150), "ゲーム", "Game"}};
    for (const auto& c : cases) {
        ASSERT_NE(c.card, nullptr);
        EXPECT_EQ(c.card->getPosition(), center + c.offset);
        EXPECT_FLOAT_EQ(c.card->getScaleX(), 1.2f);
        EXPECT_EQ(c.card->frontSprite->getOpacity(), 200);
        // The front carries three labels in tree order, and the first of them is empty here. The
        // strings are compared in full, so an additional label would fail the test too.
        EXPECT_THAT(textsUnder(c.card->frontSprite), ElementsAre("", c.upper, c.lower));
        EXPECT_FALSE(c.card->faceUp);
    }
    // The face-down check above runs before any time is advanced, so these two checks together
    // place the turn within the first 0.2 s.
    advance(0.2f);
    EXPECT_TRUE(screen->learnCard->faceUp);
    EXPECT_TRUE(screen->gameCard->faceUp);
}

TEST_F(LearnScreensTest, ModeChoiceTouchesOpenTheirTargetsBeforeTheCardsHaveTurned) {
    // Each round runs a new scene, because the first tap already leads away from the screen. No
    // time is advanced between show() and tap(), so the cards are still face down when touched.
    for (bool learn : {true, false}) {
        LearnGame* screen = show<LearnGame>(LearnGame::scene());
        ASSERT_NE(screen, nullptr);
        tap(learn ? screen->learnCard->getPosition() : screen->gameCard->getPosition());
        // The same flag serves both checks: the chosen target must be found and the other one must
        // not. shownOrNext() looks at the requested scene first and at the running one only if
        // none is pending.
        EXPECT_EQ(shownOrNext<LevelMenuLearn>() != nullptr, learn);
        EXPECT_EQ(shownOrNext<GameLayer>() != nullptr, !learn);
    }
}

TEST_F(LearnScreensTest, ATouchBesideTheCardsDoesNothingAndBackLeadsToTheList) {
    ASSERT_NE(show<LearnGame>(LearnGame::scene()), nullptr);
    // This point lies 350 units below the nearer card's centre and 150 to its right, so neither
    // card is hit.
    tap(VisibleRect::center() + Vec2(250, -500));
    EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
    tap(VisibleRect::leftTop() + Vec2(64, -50));
    EXPECT_NE(shownOrNext<LevelMenuList>(), nullptr);
}

class LearnStripTest : public levels_test::LevelsTest {
protected:
    // Sets the global level before the scene is created, since the strip's contents depend on it.
    // It also fills screen_, which strip() dereferences, so a test has to call build() and check
    // its result before it uses strip().
    LevelMenuLearn* build(int level) {
        nLevelActivo = level;
        screen_ = show<LevelMenuLearn>(LevelMenuLearn::scene());
        return screen_;
    }
    // The strip is found by its node name and cast without a check, so the child of that name has
    // to be a ScrollView.
    engine::ScrollView* strip() const {
        return static_cast<engine::ScrollView*>(screen_->getChildByName("listaNiveles"));
    }
    LevelMenuLearn* screen_ = nullptr;
};

TEST_F(LearnStripTest, TheStripHasOneCircleForEveryKanaOfTheRowInPositionOrder) {
    // The texts alternate kana and reading, so half their number is the number of circles: level 8
    // lists six texts for three circles.
    const struct {
        int level, mode;
        std::vector<std::string> texts;
    } cases[] = {
        {1, 1, {"あ", "a", "い", "i", "う", "u", "え", "e", "お", "o"}},
        {8, 1, {"や", "ya", "ゆ", "yu", "よ", "yo"}},
        {10, 2, {"ワ", "wa", "ヲ", "wo"}},
        {11, 1, {"ん", "n"}},
    };
    for (const auto& c : cases) {
        // The mode picks hiragana or katakana and, like the level, must be set before the screen
        // is built.
        nGameMode = c.mode;
        ASSERT_NE(build(c.level), nullptr);
        const std::vector<engine::Button*> circles = findAllOf<engine::Button>(strip());
        ASSERT_EQ(circles.size(), c.texts.size() / 2) << c.level;
        // Only drawn labels are compared. The stroke-order side of a circle is hidden until it is
        // tapped, and hidden labels must not count here.
        EXPECT_THAT(shownTextsUnder(strip()), ElementsAreArray(c.texts)) << c.level;
        // An empty panel first, a wide one last.
        const auto& items = strip()->getItems();
        // The two items beyond the circles are the end panels, so level 1 with its five circles
        // has seven items.
        ASSERT_EQ(items.size(), circles.size() + 2);
        EXPECT_TRUE(findAllOf<engine::Button>(items.front()).empty());
        EXPECT_FLOAT_EQ(items.back()->getContentSize().width, VisibleRect::getVisibleRect().size.width + 525);
        // Circles stand 256 apart, with the first one's centre half a step in: the third is
        // expected at 128 + 2 * 256 = 640.
        for (std::size_t j = 0; j < circles.size(); ++j)
            EXPECT_FLOAT_EQ(circles[j]->getPositionX(), 128 + 256.0f * j) << c.level << " " << j;
    }
    // screen_ still points to the screen of the last case, which is why level 11 is expected.
    EXPECT_THAT(textsUnder(screen_), testing::Contains("Level: 11"));
}

TEST_F(LearnStripTest, ATapTurnsACircleToItsStrokeOrderAndTheNextTapBack) {
    nGameMode = 1;
    ASSERT_NE(build(1), nullptr);
    engine::Button* circle = findAllOf<engine::Button>(strip()).at(0);  // あ, in view
    // The point is computed once, while the circle rests at full width. Both taps reuse it, so
    // they do not depend on the scale, which changes during a turn.
    const Vec2 at = circle->convertToWorldSpace(Vec2(circle->getContentSize().width / 2, 128));
    const float scale = circle->getScaleX();
    // The first tap leaves only the kana drawn, beside the stroke order. The second brings the
    // reading back, so the size of the expected face also tells whether the stroke order should be
    // visible.
    const std::vector<std::string> faces[] = {{"あ"}, {"あ", "a"}};
    for (const std::vector<std::string>& face : faces) {
        tap(at);
        advance(0.1f);  // half way: the circle stands edge-on
        EXPECT_LT(circle->getScaleX(), scale * 0.2f);
        // That makes 0.3 s since the tap. The turn must be over by then and the width back at
        // exactly its resting value, or the next round would start from a circle still in motion.
        advance(0.2f);
        EXPECT_FLOAT_EQ(circle->getScaleX(), scale);
        EXPECT_THAT(shownTextsUnder(circle), ElementsAreArray(face));
        EXPECT_EQ(circle->getChildByName("stroke_order")->isVisible(), face.size() == 1);
    }
}

TEST_F(LearnStripTest, TheFirstScrollRemovesTheHintAndFadesTheTestCardIn) {
    ASSERT_NE(build(1), nullptr);
    ASSERT_NE(screen_->getChildByName("Move"), nullptr);
    EXPECT_EQ(screen_->testCard->getOpacity(), 0);
    advance(1);
    EXPECT_EQ(screen_->testCard->getOpacity(), 0);  // nothing fades it in on its own

    // Setting the offset directly counts as a scroll, so the hint and the fade can be tested
    // without a finger. The hint must be gone at once, before another frame runs.
    strip()->setScrollOffset(40);
    EXPECT_EQ(screen_->getChildByName("Move"), nullptr);
    // The fade takes 1.5 s, so half of it should give about 127 of 255. The bounds of 100 and 160
    // leave room for the length of a frame.
    advance(0.75f);
    const int halfway = screen_->testCard->getOpacity();
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 160);
    // With this scroll in the middle of the fade, full opacity 0.75 s later shows that it ran on.
    // A restarted fade would only be about half way.
    strip()->setScrollOffset(80);  // later scrolls neither restart nor slow the fade
    advance(0.75f);
    EXPECT_EQ(screen_->testCard->getOpacity(), 255);
    strip()->setScrollOffset(0);
    frames(1);
    EXPECT_EQ(screen_->testCard->getOpacity(), 255);
}

TEST_F(LearnStripTest, ADragOfTheStripScrollsIt) {
    ASSERT_NE(build(1), nullptr);
    const Vec2 from = VisibleRect::center() + Vec2(200, 225);
    touchDown(from);
    frames(1);
    // Ten moves of 20 units, with a frame after each, make a drag of 200 to the left. The release
    // below is at the last move's point, so it adds no distance.
    for (int step = 1; step <= 10; ++step) {
        touchMove(from - Vec2(20.0f * step, 0));
        frames(1);
    }
    touchUp(from - Vec2(200, 0));
    frames(1);
    EXPECT_GT(strip()->getScrollOffset(), 0);
    EXPECT_EQ(screen_->getChildByName("Move"), nullptr);
}

// A strip at rest asks for no frames: as built, and again once a scroll that left it between
// circles has glided on to the nearest one.
TEST_F(LearnStripTest, AStripAtRestAsksForNoFramesOnceItHasGlidedToTheNearestCircle) {
    ASSERT_NE(build(1), nullptr);
    const engine::Director& director = engine::Director::instance();
    const engine::Label* caption = nullptr;
    // The caption is looked up by node name among all labels of the screen, and the assertion
    // below stops the test if there is none.
    for (const engine::Label* label : findAllOf<engine::Label>(screen_))
        if (label->getName() == "stripPosition") caption = label;
    ASSERT_NE(caption, nullptr);
    advance(1);  // the test card has turned
    // An infinite wait means that nothing on the screen has asked for another frame.
    EXPECT_TRUE(std::isinf(director.secondsUntilNextFrame()));
    EXPECT_EQ(caption->getString(), "1 / 5");

    // This offset is not a resting place for the strip, so a glide must follow. The wait of 0
    // below shows that frames are wanted again at once.
    strip()->setScrollOffset(450);
    EXPECT_EQ(director.secondsUntilNextFrame(), 0);
    advance(2);  // the glide and the test card's fade
    EXPECT_EQ(caption->getString(), "2 / 5") << strip()->getScrollOffset();
    const float settled = strip()->getScrollOffset();
    // The strip must have moved by more than 1 unit. Otherwise a strip that simply stayed at 450
    // could pass for one that had glided.
    EXPECT_GT(std::fabs(settled - 450), 1);
    EXPECT_TRUE(std::isinf(director.secondsUntilNextFrame()));
    advance(1);
    EXPECT_EQ(strip()->getScrollOffset(), settled);
}

TEST_F(LearnStripTest, ATouchOnTheInvisibleTestCardStartsTheTest) {
    ASSERT_NE(build(8), nullptr);
    // Leftover values are planted here, so the zeros expected below can only come from the tap
    // resetting the counters.
    numPregunta = 4;
    num_aciertos = 3;
    audio_->clear();
    // No scroll has happened, so the test card is still at opacity 0 when it is touched. The touch
    // has to work regardless of the fade.
    tap(VisibleRect::center() + Vec2(0, -250));
    EXPECT_EQ(numPregunta, 0);
    EXPECT_EQ(num_aciertos, 0);
    // Level 8 has a row of three kana, and its test is made of six questions.
    EXPECT_EQ(vPreguntas.size(), 6u);
    EXPECT_EQ(played("boton.wav"), 1u);
    EXPECT_NE(shownOrNext<LevelMenuTest>(), nullptr);
}

TEST_F(LearnStripTest, ATouchBesideTheTestCardDoesNothingAndBackLeadsToTheList) {
    ASSERT_NE(build(1), nullptr);
    // This is 250 units to the right of and 250 below the point that starts the test in the case
    // above.
    tap(VisibleRect::center() + Vec2(250, -500));
    EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
    tap(VisibleRect::leftTop() + Vec2(64, -50));
    EXPECT_NE(shownOrNext<LevelMenuList>(), nullptr);
}

}  // namespace
