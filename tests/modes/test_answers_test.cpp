// The test's answers: judging, moving on, the stored result and the result panel.
#include <gmock/gmock.h>

#include <set>

#include "base/multi_resolucion.h"
#include "base/visible_rect.h"
#include "engine/nodes/sprite.h"
#include "kana/kana_memory.h"
#include "modes/game_layer.h"
#include "modes/level_progress.h"
#include "modes/main_menu.h"
#include "scoring/menu_layer.h"
#include "tests/modes/levels_fixture.h"

namespace {

using engine::Vec2;
using levels_test::findAllOf;
using levels_test::findFirst;

const engine::Color3B kGreen(0, 255, 0);

class TestAnswersTest : public levels_test::TestPlay {
protected:
    static bool marked(const CardSprite* card) { return card->getColor() == kGreen && card->getOpacity() == 255; }
    // The result panel's stars: the sprites the panel holds.
    static std::vector<engine::Sprite*> resultStars(LevelMenuTest* screen) {
        std::vector<engine::Sprite*> stars;
        if (MenuLayer* panel = findFirst<MenuLayer>(screen))
            for (engine::Node* child : panel->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) stars.push_back(sprite);
        return stars;
    }
    // The ✓ or ✗ on a card's front; "" when it has none.
    static std::string signOf(const CardSprite* card) {
        if (!card) return "";
        const auto* sign = dynamic_cast<const engine::Label*>(card->frontSprite->getChildByName("mark"));
        return sign ? sign->getString() : "";
    }
    static int litStars(LevelMenuTest* screen) {
        int lit = 0;
        for (engine::Sprite* star : resultStars(screen)) lit += star->getOpacity() == 255;
        return lit;
    }
};

TEST_F(TestAnswersTest, AWrongTouchMarksTheQuestionMissedAndShowsTheRightCard) {
    LevelMenuTest* screen = startTest(1);
    ASSERT_NE(screen, nullptr);
    CardSprite* wrong = wrongCard(screen);
    CardSprite* right = cardOf(screen, rightValue());
    tap(wrong->getPosition());
    tap(wrong->getPosition());
    EXPECT_EQ(played("gameover2.wav"), 2u);
    EXPECT_TRUE(screen->missed);
    EXPECT_EQ(numPregunta, 0);
    EXPECT_TRUE(marked(right));
    EXPECT_FALSE(marked(wrong));
    // Both marks are shown, not in colour alone, with the cards' texts turned dark.
    EXPECT_EQ(signOf(right), "✓");
    EXPECT_EQ(signOf(wrong), "✗");
    EXPECT_EQ(wrong->getColor(), engine::Color3B(255, 120, 120));
    for (CardSprite* card : {right, wrong})
        for (engine::Label* text : findAllOf<engine::Label>(card->frontSprite))
            EXPECT_EQ(text->getColor(), engine::Color3B::BLACK);
    for (CardSprite* card : screen->answerCards) {
        if (card != right && card != wrong) {
            EXPECT_EQ(signOf(card), "");  // the card left untouched
        }
    }
    advance(0.5f);
    EXPECT_EQ(current(), screen);  // the question waits for the right card

    tap(right->getPosition());
    EXPECT_EQ(numPregunta, 1);
    EXPECT_EQ(num_aciertos, 0);
    EXPECT_EQ(played("aciertocorto.wav"), 1u);
}

TEST_F(TestAnswersTest, ARightTouchCountsAndMovesOnAFifthOfASecondLater) {
    LevelMenuTest* screen = startTest(1);
    ASSERT_NE(screen, nullptr);
    CardSprite* right = cardOf(screen, rightValue());
    tap(right->getPosition());
    EXPECT_EQ(numPregunta, 1);
    EXPECT_EQ(num_aciertos, 1);
    EXPECT_TRUE(marked(right));
    EXPECT_EQ(played("aciertocorto.wav"), 1u);
    advance(0.1f);
    EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
    advance(0.15f);
    LevelMenuTest* next = current();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, screen);
    EXPECT_FALSE(next->missed);
    EXPECT_THAT(textsUnder(next), testing::Contains("Test 2/10"));
}

// Between a right answer and the next screen the cards stay on the screen; what is touched
// then belongs to no question.
TEST_F(TestAnswersTest, TouchesBeforeTheNextScreenAreIgnored) {
    for (int question : {0, 8, 9}) {
        clearStore();
        // Play up to `question` on a deal whose cards also show the next question's answer,
        // which a touch judged against the next question would take as right.
        LevelMenuTest* screen = nullptr;
        for (int attempt = 0; attempt < 30 && !screen; ++attempt) {
            ASSERT_NE(startTest(1), nullptr);
            for (int q = 0; q < question; ++q) answer(false);
            LevelMenuTest* shown = current();
            if (question == 9 || cardOf(shown, vPreguntas[static_cast<std::size_t>(question) + 1])) screen = shown;
        }
        ASSERT_NE(screen, nullptr) << question;
        audio_->clear();
        tap(cardOf(screen, rightValue())->getPosition());
        // After the last answer the result panel's restart button covers the lowest card.
        for (std::size_t i = question == 9 ? 1 : 0; i < 3; ++i) tap(screen->answerCards[i]->getPosition());
        EXPECT_EQ(numPregunta, question + 1) << question;
        EXPECT_EQ(num_aciertos, question + 1) << question;
        EXPECT_EQ(played("aciertocorto.wav"), 1u) << question;
        EXPECT_EQ(played("gameover2.wav"), 0u) << question;
        EXPECT_EQ(storedOnDisk(scoreKey(1, 1)), question == 9 ? 100 : -1) << question;
        advance(0.25f);
        EXPECT_EQ(current() == screen, question == 9) << question;  // the last one stays under its panel
    }
}

TEST_F(TestAnswersTest, TheResultIsStoredOnceAndUnlocksOnlyFromTheHighestLevel) {
    const struct {
        int mode, level, storedMax;
        std::vector<int> missed;
        int percent, maxAfter;  // -1: no key
        std::size_t stars;
        int lit;
        std::size_t questions;
        const char* unlockLine;
    } cases[] = {
        {1, 1, -1, {}, 100, 2, 5, 5, 10, "Level 2 unlocked!"},
        {1, 1, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, -1, 5, 0, 10, "80% unlocks level 2"},
        {1, 3, 3, {1, 6}, 80, 4, 5, 4, 10, "Level 4 unlocked!"},
        {1, 3, 3, {1, 6, 9}, 70, 3, 5, 3, 10, "80% unlocks level 4"},
        {1, 2, 5, {}, 100, 5, 5, 5, 10, "No new level unlocked"},
        {1, 6, 5, {}, 100, 7, 5, 5, 10, "Level 7 unlocked!"},
        {1, 8, 8, {3}, 83, 9, 3, 2, 6, "Level 9 unlocked!"},
        {1, 8, 8, {0, 5}, 66, 8, 3, 2, 6, "80% unlocks level 9"},
        {1, 11, 11, {}, 100, 12, 1, 1, 2, "Level 12 unlocked!"},
        {1, 11, 11, {1}, 50, 11, 1, 0, 2, "80% unlocks level 12"},
        {2, 1, -1, {}, 100, 2, 5, 5, 10, "Level 2 unlocked!"},
    };
    for (const auto& c : cases) {
        clearStore();
        engine::KeyValueStore& kv = engine::KeyValueStore::instance();
        for (int mode : {1, 2}) {
            kv.setIntegerForKey(scoreKey(mode, c.level), 55);
            if (c.storedMax >= 0) kv.setIntegerForKey(maxLevelKey(mode), c.storedMax);
        }
        nGameMode = c.mode;
        nLevelActivoMax = 1;
        playTest(c.level, c.missed);
        LevelMenuTest* screen = current();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(findFirst<MenuLayer>(screen), nullptr) << c.level;
        EXPECT_EQ(storedOnDisk(scoreKey(c.mode, c.level)), c.percent) << c.level;
        EXPECT_EQ(storedOnDisk(maxLevelKey(c.mode)), c.maxAfter) << c.level;
        // The other syllabary keeps its own progress.
        const int other = 3 - c.mode;
        EXPECT_EQ(storedOnDisk(scoreKey(other, c.level)), 55) << c.level;
        EXPECT_EQ(storedOnDisk(maxLevelKey(other)), c.storedMax) << c.level;
        EXPECT_EQ(nLevelActivoMax, c.maxAfter > c.storedMax ? c.maxAfter : 1) << c.level;
        EXPECT_EQ(resultStars(screen).size(), c.stars) << c.level;
        EXPECT_EQ(litStars(screen), c.lit) << c.level;
        const std::string result = "Level   " + std::to_string(c.level) + " \n Correct: " + std::to_string(c.percent) + "%";
        const std::string count = std::to_string(num_aciertos) + " / " + std::to_string(c.questions);
        EXPECT_THAT(textsUnder(screen),
                    testing::IsSupersetOf({std::string("Results"), result, count, std::string(c.unlockLine)}))
            << c.level;
    }
}

// The stars stand in a row above the heading, centred on the layout area, on the frame the
// panel was built on and on every frame it is refitted to.
TEST_F(TestAnswersTest, TheStarsStandInARowAboveThePanelsHeadingOnEveryFrame) {
    const Vec2 frames[] = {{750, 1334}, {1080, 2340}, {1536, 2048}, {1920, 1080}, {450, 800}};
    MultiResolucion::inicialization(750, 1334, true);  // the game's own fitting
    for (Vec2 built : frames) {
        engine::Director::instance().setFrameSize(built.x, built.y);
        playTest(1, {3});
        LevelMenuTest* screen = current();
        ASSERT_NE(screen, nullptr);
        const std::vector<engine::Sprite*> stars = resultStars(screen);
        ASSERT_EQ(stars.size(), 5u) << built.x << "x" << built.y;
        for (Vec2 frame : frames) {
            engine::Director::instance().setFrameSize(frame.x, frame.y);
            const Vec2 centre = VisibleRect::center();
            for (std::size_t i = 0; i < stars.size(); ++i) {
                const Vec2 at = worldOf(stars[i]);
                EXPECT_NEAR(at.x, centre.x - 200 + 100 * static_cast<float>(i), 0.01)
                    << built.x << "x" << built.y << " on " << frame.x << "x" << frame.y << " star " << i;
                EXPECT_NEAR(at.y, centre.y + 400, 0.01)
                    << built.x << "x" << built.y << " on " << frame.x << "x" << frame.y << " star " << i;
            }
        }
    }
    engine::Director::instance().setFrameSize(750, 1334);
}

TEST_F(TestAnswersTest, ThePanelCountsTheRightAnswersAndListsEachMissedKanaOnce) {
    const struct {
        int mode, level;
        std::vector<int> missed;
        const char* count;
        bool listed;
    } cases[] = {{1, 1, {}, "10 / 10", false}, {2, 8, {0, 3}, "4 / 6", true}, {1, 11, {0, 1}, "0 / 2", true}};
    for (const auto& c : cases) {
        nGameMode = c.mode;
        // The kana each missed question asks, known once the question list is made.
        ASSERT_NE(startTest(c.level), nullptr);
        const std::vector<int> questions = vPreguntas;
        std::string wanted = "Missed:";
        std::set<int> listed;
        for (int q : c.missed)
            if (listed.insert(questions[static_cast<std::size_t>(q)]).second) {
                const KanaRef kana{c.mode, c.level, questions[static_cast<std::size_t>(q)]};
                wanted += "   " + kanaText(kana) + " " + readingText(kana);
            }
        for (std::size_t q = 0; q < questions.size(); ++q)
            answer(std::find(c.missed.begin(), c.missed.end(), static_cast<int>(q)) != c.missed.end());
        const std::vector<std::string> texts = textsUnder(current());
        EXPECT_THAT(texts, testing::Contains(c.count)) << c.level;
        if (c.listed)
            EXPECT_THAT(texts, testing::Contains(wanted)) << c.level;
        else
            EXPECT_THAT(texts, testing::Not(testing::Contains(testing::StartsWith("Missed:")))) << c.level;
    }
}

TEST_F(TestAnswersTest, EveryAnswerIsRememberedPerKanaAndDirection) {
    playTest(1, {0, 5});
    const KanaMemory::Records records = KanaMemory::all();
    for (std::size_t q = 0; q < vPreguntas.size(); ++q) {
        const KanaDirection direction = q < 5 ? KD_TO_READING : KD_TO_KANA;
        const KanaRecord record = KanaMemory::recordOf(records, {1, 1, vPreguntas[q]}, direction);
        const bool missed = q == 0 || q == 5;
        EXPECT_EQ(record.asked, 1) << q;
        EXPECT_EQ(record.right, missed ? 0 : 1) << q;
        EXPECT_EQ(record.box, missed ? 1 : 2) << q;
        EXPECT_EQ(record.confusions.size(), missed ? 1u : 0u) << q;
    }
    EXPECT_EQ(records.size(), 10u);
    EXPECT_EQ(KanaMemory::testsTaken(1), 1);
    EXPECT_EQ(KanaMemory::testsTaken(2), 0);
}

TEST_F(TestAnswersTest, ThePanelTakesTheTouchesOfTheCardsBelowIt) {
    playTest(11, {});
    LevelMenuTest* screen = current();
    ASSERT_NE(findFirst<MenuLayer>(screen), nullptr);
    audio_->clear();
    // The two upper cards; the restart button stands over the lowest one.
    tap(screen->answerCards[1]->getPosition());
    tap(screen->answerCards[2]->getPosition());
    tap(VisibleRect::leftTop() + Vec2(64, -50));
    EXPECT_TRUE(audio_->events().empty());
    EXPECT_EQ(numPregunta, 2);
    EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
}

TEST_F(TestAnswersTest, ThePanelsButtonsLeadHomeToANewTestAndToTheGame) {
    const Vec2 center = VisibleRect::center();
    playTest(11, {});
    tap(center + Vec2(-200, -220));
    EXPECT_NE(shownOrNext<mainMenu>(), nullptr);

    playTest(11, {});
    tap(center + Vec2(200, -220));
    EXPECT_NE(shownOrNext<GameLayer>(), nullptr);
    EXPECT_EQ(nLevelActivo, 11);

    playTest(1, {0});
    tap(center + Vec2(0, -220));
    EXPECT_EQ(numPregunta, 0);
    EXPECT_EQ(num_aciertos, 0);
    EXPECT_EQ(vPreguntas.size(), 10u);
    frames(1);
    LevelMenuTest* restarted = current();
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(restarted->answerCards.size(), 3u);
    EXPECT_THAT(textsUnder(restarted), testing::Contains("Test 1/10"));
}

}  // namespace
