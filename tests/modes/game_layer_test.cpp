#include "modes/game_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/globals.h"
#include "engine/app/engine_run.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "scoring/score.h"
#include "services/sound.h"
#include "tests/support/engine_test.h"

using engine::Vec2;

class GameLayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/botonesMenu.plist");
        Sound::preLoadSound();
        nGameMode = 1;
        nLevelActivo = 1;
        scoreCounter = 0;
    }
    GameLayer* deal(int level) {
        nLevelActivo = level;
        engine::Scene* scene = GameLayer::scene(GT_STANDARD);
        runScene(scene);
        return static_cast<GameLayer*>(scene->getChildren().front());
    }
    // The two cards of pair `value`.
    std::pair<CardSprite*, CardSprite*> pair(int value) {
        std::vector<CardSprite*> both;
        for (CardSprite* card : game_->cards) {
            if (card->cardValue == value) both.push_back(card);
        }
        EXPECT_EQ(both.size(), 2u);
        return {both[0], both[1]};
    }
    void tapCard(CardSprite* card) { tap(card->getPosition()); }
    void settle() { advance(0.25f); }  // a turn lasts 0.2 s
    // Turns two cards one after the other, each left to finish its turn.
    void turnTwo(CardSprite* first, CardSprite* second) {
        tapCard(first);
        settle();
        tapCard(second);
        settle();
    }
    int litStars() {
        int lit = 0;
        for (engine::Node* child : game_->getChildren()) {
            if (child->getName() == "estrellas" && child->getOpacity() == 255) ++lit;
        }
        return lit;
    }
    int stars() {
        const auto& children = game_->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [](engine::Node* n) { return n->getName() == "estrellas"; }));
    }
    GameLayer* game_ = nullptr;
};

TEST_F(GameLayerTest, DealsKanaAndReadingCardsOnTheGrid) {
    game_ = deal(1);
    EXPECT_EQ(game_->cards.size(), 10u);
    EXPECT_EQ(game_->blankCount, 2);
    for (int v = 0; v < 5; ++v) pair(v);

    // Cells run from the bottom-left one; every card stands on a cell of the 3 x 4 grid.
    const float dx = 256 * (725.f / 3 / 256) - 5, dy = 256 * (1094.f / 4 / 256) - 5;
    const float x0 = 375 - dx, y0 = 667 - 1.5f * dy + 15;
    for (CardSprite* card : game_->cards) {
        const float col = (card->getPositionX() - x0) / dx, row = (card->getPositionY() - y0) / dy;
        EXPECT_NEAR(col, std::round(col), 1e-3);
        EXPECT_NEAR(row, std::round(row), 1e-3);
        // Round: one scale on both axes, set by the closer (horizontal) spacing.
        EXPECT_NEAR(card->getScaleX(), dx / 256, 1e-5);
        EXPECT_NEAR(card->getScaleY(), dx / 256, 1e-5);
    }
}

TEST_F(GameLayerTest, RowWithOneKanaDealsOnePair) {
    game_ = deal(11);
    EXPECT_EQ(game_->cards.size(), 2u);
    EXPECT_EQ(game_->blankCount, 10);
}

TEST_F(GameLayerTest, EachDealShufflesAnew) {
    game_ = deal(1);
    std::vector<Vec2> first;
    for (CardSprite* card : game_->cards) first.push_back(card->getPosition());
    game_ = deal(1);
    std::vector<Vec2> second;
    for (CardSprite* card : game_->cards) second.push_back(card->getPosition());
    EXPECT_NE(first, second);
}

TEST_F(GameLayerTest, MismatchTurnsBackAfterOneSecond) {
    game_ = deal(1);
    auto [a0, a1] = pair(0);
    auto [b0, b1] = pair(1);
    tapCard(a0);
    tapCard(a0);  // the only card up: nothing
    EXPECT_EQ(game_->turnedCount, 1);
    settle();
    tapCard(b0);
    EXPECT_EQ(game_->turnedCount, 2);
    tapCard(b0);  // still turning: nothing
    tapCard(a1);  // a down card while the turn runs: nothing
    EXPECT_FALSE(a1->faceUp);
    advance(1.0f);
    EXPECT_EQ(game_->turnedCount, 0);
    settle();
    EXPECT_FALSE(a0->faceUp);
    EXPECT_FALSE(b0->faceUp);
    (void)b1;
}

TEST_F(GameLayerTest, ThirdCardCancelsThePendingTurnBack) {
    game_ = deal(1);
    auto [a0, a1] = pair(0);
    auto [b0, b1] = pair(1);
    turnTwo(a0, b0);
    tapCard(a1);
    EXPECT_EQ(game_->turnedCount, 1);
    EXPECT_EQ(game_->firstCard, a1);
    EXPECT_FALSE(a0->faceUp);
    EXPECT_FALSE(b0->faceUp);
    EXPECT_EQ(game_->getActionByTag(GameLayer::kTurnBackTag), nullptr);
    (void)b1;
}

TEST_F(GameLayerTest, UpCardOfAMismatchKeepsItAndTurnsTheOther) {
    game_ = deal(1);
    auto [a0, a1] = pair(0);
    auto [b0, b1] = pair(1);
    turnTwo(a0, b0);
    tapCard(b0);  // the second card: the first one turns back, b0 leads the new turn
    EXPECT_EQ(game_->turnedCount, 1);
    EXPECT_EQ(game_->firstCard, b0);
    EXPECT_FALSE(a0->faceUp);
    EXPECT_TRUE(b0->faceUp);
    (void)a1;
    (void)b1;
}

TEST_F(GameLayerTest, PairStaysUpAndMatchedCardStopsTheTimer) {
    game_ = deal(1);
    auto [a0, a1] = pair(0);
    auto [b0, b1] = pair(1);
    auto [c0, c1] = pair(2);
    EXPECT_EQ(stars(), 5);
    tapCard(a0);
    settle();
    tapCard(a1);
    EXPECT_TRUE(a0->matched && a1->matched);
    EXPECT_EQ(scoreCounter, 1);
    EXPECT_EQ(litStars(), 1);
    advance(1.0f);
    EXPECT_NEAR(a0->getScaleX(), 0.7f * ((725.f / 3 - 5) / 256), 1e-4);  // the found pair shrinks

    turnTwo(b0, c0);  // right after a pair, the next turn leaves the pair up
    EXPECT_TRUE(a0->faceUp && a1->faceUp);
    tapCard(a0);  // a tap on a matched card cancels the pending turn-back
    advance(2.0f);
    EXPECT_TRUE(b0->faceUp && c0->faceUp);
    EXPECT_EQ(game_->turnedCount, 2);
    tap(Vec2(20, 20));  // a touch on no card still redraws the stars
    EXPECT_EQ(stars(), 5);
    (void)b1;
    (void)c1;
}

TEST_F(GameLayerTest, ClearingTheBoardShowsTheWonPanel) {
    engine::LogCapture log;
    game_ = deal(27);
    ASSERT_NE(game_->getChildByTag(11191), nullptr);
    const int pairs = static_cast<int>(game_->cards.size()) / 2;
    for (int v = 0; v < 5 && game_->panel == nullptr; ++v) {
        bool present = false;
        for (CardSprite* card : game_->cards) present |= card->cardValue == v;
        if (!present) continue;
        auto [first, second] = pair(v);
        turnTwo(first, second);
    }
    EXPECT_EQ(scoreCounter, pairs);
    ASSERT_NE(game_->panel, nullptr);
    EXPECT_EQ(nLevelActivo, 1);  // 27 wraps to 1
    EXPECT_EQ(game_->getChildByTag(11191), nullptr);
    bool levelLine = false;
    for (engine::Node* child : game_->panel->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) levelLine |= label->getString().find("1/27") != std::string::npos;
    }
    EXPECT_TRUE(levelLine);
    EXPECT_TRUE(log.contains("ManagerAds_Quorvane ShowInterstitial: 1"));

    // The panel swallows the touches of the board and of the colour toggle under it.
    const std::size_t children = game_->getChildrenCount();
    tap(game_->cards.front()->getPosition());
    tap(Vec2(375 + 280, 1334 - 60));
    EXPECT_EQ(game_->getChildrenCount(), children);
    EXPECT_FALSE(g_color);
}

TEST_F(GameLayerTest, ColourToggleTwiceRestoresBlackBacks) {
    game_ = deal(1);
    const Vec2 toggle(375 + 280, 1334 - 60);
    auto backColour = [](CardSprite* card) { return card->backSprite->getChildByTag(123)->getColor(); };
    CardSprite* card = pair(0).first;
    tap(toggle);
    EXPECT_TRUE(g_color);
    EXPECT_EQ(backColour(card), CardSprite::textColorOf(0));
    EXPECT_EQ(game_->colorLabel->getString(), "Color\nON");
    tap(toggle);
    EXPECT_FALSE(g_color);
    EXPECT_EQ(backColour(card), engine::Color3B::BLACK);
    EXPECT_EQ(game_->colorLabel->getString(), "Color\nOFF");

    tap(toggle);
    game_ = deal(2);  // a new deal starts without hints
    EXPECT_FALSE(g_color);
    EXPECT_EQ(backColour(game_->cards.front()), engine::Color3B::BLACK);
}

namespace {
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    const Vec2 low = parent->convertToWorldSpace(box.origin);
    const Vec2 high = parent->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Every node of `root` that `wanted` picks, with its place on the screen.
void collectBoxes(const engine::Node* root, bool (*wanted)(const engine::Node*), std::vector<engine::Rect>& boxes) {
    for (const engine::Node* child : root->getChildren()) {
        if (wanted(child)) boxes.push_back(worldBox(child));
        collectBoxes(child, wanted, boxes);
    }
}
}  // namespace

namespace {
Score* clockOf(const engine::Node* board) {
    for (engine::Node* child : board->getChildren())
        if (auto* clock = dynamic_cast<Score*>(child)) return clock;
    return nullptr;
}
}  // namespace

// However long a game takes, its time stands clear of the back button and the stars beside it:
// times up to 999 s keep one size, longer ones are drawn smaller.
TEST_F(GameLayerTest, TheTimeStaysClearOfTheBackButtonAndTheStars) {
    game_ = deal(1);
    std::vector<engine::Rect> neighbours;
    collectBoxes(game_, [](const engine::Node* n) {
        return std::string(n->className()) == "Button" || n->getName() == "estrellas";
    }, neighbours);
    Score* timer = clockOf(game_);
    ASSERT_NE(timer, nullptr);
    const engine::Node* clock = timer->getChildren().front();
    float elapsed = 0, shortHeight = 0;
    for (float seconds : {0.5f, 9.5f, 95.5f, 999.5f, 1000.5f}) {
        if (seconds > 100) {
            timer->timeValue = std::floor(seconds) - 1;  // a long game, its clock wound on to a second before
            elapsed = seconds - 1;
        }
        advance(seconds - elapsed);
        elapsed = seconds;
        const engine::Rect box = worldBox(clock);
        const std::string shown = static_cast<const engine::Label*>(clock)->getString();
        EXPECT_EQ(shown, std::to_string(static_cast<int>(seconds)));
        for (const engine::Rect& other : neighbours) EXPECT_FALSE(box.intersects(other)) << seconds << " s: " << shown;
        if (shortHeight == 0) shortHeight = box.size.height;
        if (seconds < 1000) EXPECT_FLOAT_EQ(box.size.height, shortHeight) << seconds;
        else EXPECT_LT(box.size.height, shortHeight) << seconds;
    }
}

// Still, the board costs one frame for each second its clock shows: the loop, run the way the
// desktop window runs it, sleeps from one second to the next.
TEST_F(GameLayerTest, AStillBoardWakesOncePerSecondOfItsClock) {
    game_ = deal(1);
    advance(2.5f);  // the deal's entrance is over
    engine::Director& director = engine::Director::instance();
    const auto* clock = static_cast<const engine::Label*>(clockOf(game_)->getChildren().front());
    const int before = std::stoi(clock->getString());
    int wakes = 0;
    double slept = 0;
    while (slept < 5) {
        const double wait = std::max<double>(engine::kFixedStep, director.secondsUntilNextFrame());
        engine::frame(static_cast<float>(wait));
        slept += wait;
        ++wakes;
    }
    const int seconds = std::stoi(clock->getString()) - before;
    EXPECT_GE(seconds, 5);
    EXPECT_LE(wakes, seconds + 1);
}
