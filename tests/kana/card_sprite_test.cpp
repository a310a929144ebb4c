// The two-faced card: its look, its 0.2 s turn and its hit rectangle.
#include "base/globals.h"
#include "engine/actions/action_manager.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"
#include "engine/text/label.h"
#include "kana/card_sprite.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kImage = "Juego/circulo.png";

// Gives each test an empty running scene and cards dealt onto it. g_color is a global that decides
// the colour of the back's text, so it is cleared before and after each test; left on, it would
// reach later tests.
class CardSpriteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_color = false;
        scene_ = runEmptyScene();
    }
    void TearDown() override {
        g_color = false;
        EngineTest::TearDown();
    }
    // Several cards dealt in one test lie on the same spot, which is harmless because each check
    // asks its own card directly.
    CardSprite* deal(int value, Vec2 scale = {1, 1}, Vec2 position = {300, 400}) {
        CardSprite* card = CardSprite::createCard(kImage, "か", value, scale, position, Color3B::WHITE);
        scene_->addChild(card);
        frames(1);  // the front's set-up runs as an action
        return card;
    }
    static engine::Label* frontLabel(CardSprite* card) {
        return dynamic_cast<engine::Label*>(card->frontSprite->getChildren().at(0));
    }
    // The back's label is looked up by its tag, the front's by its place as first child. Either
    // cast gives null if the node is not a label, which the tests check for.
    static engine::Label* backLabel(CardSprite* card) {
        return dynamic_cast<engine::Label*>(card->backSprite->getChildByTag(123));
    }
    // Calls the card's handler directly, past the event dispatcher, so only the card's own answer
    // counts.
    static bool hits(CardSprite* card, Vec2 point) {
        engine::Touch touch(0, point, point);
        return card->onTouch(&touch);
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(CardSpriteTest, ANewCardShowsItsGreyBackWithBlackText) {
    CardSprite* card = deal(2, {0.8f, 0.9f});
    EXPECT_EQ(card->getPosition(), Vec2(300, 400));
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(card->getScaleY(), 0.9f);
    EXPECT_TRUE(card->isCascadeColorEnabled());
    EXPECT_TRUE(card->isCascadeOpacityEnabled());
    EXPECT_FALSE(card->faceUp);
    EXPECT_FALSE(card->flipping);
    EXPECT_FALSE(card->matched);

    EXPECT_TRUE(card->backSprite->isVisible());
    EXPECT_EQ(card->backSprite->getColor(), Color3B(166, 166, 166));
    EXPECT_EQ(card->backSprite->getRotation3D(), Vec3(0, 0, 0));
    EXPECT_FALSE(card->frontSprite->isVisible());
    // The hidden front waits edge-on at -90 degrees, where the back's half of a turn ends, and
    // goes on from there to -180.
    EXPECT_EQ(card->frontSprite->getRotation3D(), Vec3(0, -90, 0));
    // At -180 degrees the front is seen from behind and would read mirrored. The flipped image and
    // the label's 180 degree skew, checked below, cancel that.
    EXPECT_TRUE(card->frontSprite->isFlippedX());
    EXPECT_EQ(card->frontSprite->getColor(), Color3B::WHITE);
    EXPECT_TRUE(card->frontSprite->isCascadeOpacityEnabled());
    EXPECT_EQ(card->getChildren().back(), card->backSprite) << "the back draws above the front";

    for (engine::Label* label : {frontLabel(card), backLabel(card)}) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "か");
        EXPECT_FLOAT_EQ(label->getFontSize(), 100);
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
        const engine::Size face = label->getParent()->getContentSize();
        EXPECT_EQ(label->getPosition(), Vec2(face.width / 2, face.height / 2));
    }
    EXPECT_FLOAT_EQ(frontLabel(card)->getRotationSkewY(), 180);
    EXPECT_FLOAT_EQ(backLabel(card)->getRotationSkewY(), 0);
    EXPECT_EQ(backLabel(card)->getColor(), Color3B::BLACK);
}

TEST_F(CardSpriteTest, TheTextColourFollowsTheCardValue) {
    // Values 0 to 4 have a colour each; 7 and -1 try both sides of that range and fall back to
    // black.
    const std::pair<int, Color3B> cases[] = {
        {0, {190, 0, 0}}, {1, {0, 120, 0}}, {2, {0, 0, 255}}, {3, {170, 0, 170}},
        {4, {110, 110, 0}}, {7, {0, 0, 0}}, {-1, {0, 0, 0}},
    };
    for (bool hints : {false, true}) {
        g_color = hints;
        for (const auto& [value, colour] : cases) {
            SCOPED_TRACE(testing::Message() << "value " << value << " hints " << hints);
            CardSprite* card = deal(value);
            EXPECT_EQ(card->cardValue, value);
            EXPECT_EQ(frontLabel(card)->getColor(), colour);
            // The front is coloured with or without hints; the back takes the colour only while
            // g_color is on.
            EXPECT_EQ(backLabel(card)->getColor(), hints ? colour : Color3B::BLACK);
        }
    }
}

// The second call comes 0.1 s into the 0.2 s turn. Had it started the turn again, the card would
// be busy until 0.3 s, but the checks at 0.25 s find it finished. Had it turned the card back,
// faceUp would be false.
TEST_F(CardSpriteTest, ASecondCallDuringATurnChangesNothing) {
    CardSprite* card = deal(0);
    // The result is the side the card is turning to, true for the front, so a call during the turn
    // gives the same answer.
    EXPECT_TRUE(card->voltearCarta());
    EXPECT_TRUE(card->flipping);
    advance(0.1f);
    EXPECT_TRUE(card->voltearCarta());
    advance(0.15f);
    EXPECT_TRUE(card->faceUp);
    EXPECT_FALSE(card->flipping);
    EXPECT_FALSE(card->backSprite->isVisible());
    EXPECT_TRUE(card->frontSprite->isVisible());
    EXPECT_FLOAT_EQ(card->backSprite->getRotation3D().y, -90);
    EXPECT_FLOAT_EQ(card->frontSprite->getRotation3D().y, -180);
}

TEST_F(CardSpriteTest, TurnsAFifthOfASecondApartShowTheFrontThenTheBack) {
    CardSprite* card = deal(0);
    EXPECT_TRUE(card->voltearCarta());
    advance(0.1f);
    // A turn has two halves of 0.1 s: the back goes from 0 to -90, then the front from -90 to
    // -180. The turn back runs the other way, the front first.
    EXPECT_FLOAT_EQ(card->backSprite->getRotation3D().y, -90) << "the back is edge-on after the first half";
    advance(0.1f);
    EXPECT_FALSE(card->flipping);
    EXPECT_FALSE(card->voltearCarta());
    EXPECT_FALSE(card->faceUp);
    advance(0.1f);
    EXPECT_FLOAT_EQ(card->frontSprite->getRotation3D().y, -90);
    advance(0.1f);
    EXPECT_FALSE(card->flipping);
    EXPECT_TRUE(card->backSprite->isVisible());
    EXPECT_FALSE(card->frontSprite->isVisible());
    EXPECT_FLOAT_EQ(card->backSprite->getRotation3D().y, 0);
    EXPECT_FLOAT_EQ(card->frontSprite->getRotation3D().y, -90);
}

TEST_F(CardSpriteTest, ACardTakenAwayMidTurnLeavesNoTurnBehind) {
    CardSprite* card = deal(0);
    card->voltearCarta();
    // False asks for removal without cleanup, so the test does not lean on that cleanup to stop
    // the turn.
    card->removeFromParentAndCleanup(false);
    // The turn's callbacks refer to the card: they must go with its faces.
    EXPECT_EQ(engine::Director::instance().getActionManager().size(), 0u);
    // Runs past the 0.2 s of the turn, so a callback left behind would fire here.
    advance(0.3f);
}

TEST_F(CardSpriteTest, AMissingImageGivesAnEmptyCardThatStillTurns) {
    CardSprite* card = CardSprite::createCard("Juego/no_such_card.png", "a", 0, {1, 1}, {300, 400}, Color3B::WHITE);
    ASSERT_NE(card, nullptr);
    // Added without deal(), so no frame passes before the turn begins, and the front's set-up has
    // not had its frame yet.
    scene_->addChild(card);
    ASSERT_NE(card->frontSprite, nullptr);
    ASSERT_NE(card->backSprite, nullptr);
    EXPECT_TRUE(card->voltearCarta());
    advance(0.25f);
    EXPECT_FALSE(card->flipping);
    EXPECT_NE(backLabel(card), nullptr);
}

// The rectangle is centred on the card's position and shrinks with its scale. For a face 200 wide
// at scale 0.5, halfW is 200 * 0.5 / 2 = 50, so x = 350 still hits and 350.5 misses.
TEST_F(CardSpriteTest, TheHitRectangleIncludesItsEdges) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        CardSprite* card = deal(0, {scale, scale});
        const engine::Size face = card->backSprite->getContentSize();
        // A face without size would make both halves zero, and the edge checks would all fall on
        // the centre.
        ASSERT_GT(face.width, 0);
        const float halfW = face.width * scale / 2, halfH = face.height * scale / 2;
        EXPECT_TRUE(hits(card, {300, 400}));
        EXPECT_TRUE(hits(card, {300 + halfW, 400}));
        EXPECT_TRUE(hits(card, {300 - halfW, 400 - halfH}));
        EXPECT_TRUE(hits(card, {300 + halfW, 400 + halfH}));
        EXPECT_FALSE(hits(card, {300 + halfW + 0.5f, 400}));
        EXPECT_FALSE(hits(card, {300, 400 - halfH - 0.5f}));
    }
}

}  // namespace
