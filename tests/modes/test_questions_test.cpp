// The test's question list and the screen of one question.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "base/visible_rect.h"
#include "engine/base/random.h"
#include "engine/ui/button.h"
#include "kana/symbol.h"
#include "modes/answer_candidates.h"
#include "modes/level_menu_learn.h"
#include "tests/modes/levels_fixture.h"

namespace {

using engine::Vec2;
using levels_test::findAllOf;
using testing::UnorderedElementsAreArray;

class TestQuestionsTest : public levels_test::TestPlay {
protected:
    // The shown question's prompt text and the texts of its three cards' fronts.
    static std::string promptText(LevelMenuTest* screen) {
        return findAllOf<engine::Label>(findAllOf<engine::Button>(screen).at(0)).at(0)->getString();
    }
    static std::string cardText(CardSprite* card) {
        return findAllOf<engine::Label>(card->frontSprite).back()->getString();
    }
};

TEST_F(TestQuestionsTest, TheQuestionListAsksEveryKanaOnceInEachHalf) {
    const struct {
        int level;
        std::vector<int> positions;
    } cases[] = {{1, {0, 1, 2, 3, 4}}, {8, {0, 2, 4}}, {10, {0, 4}}, {11, {0}}};
    for (const auto& c : cases) {
        nLevelActivo = c.level;
        std::set<std::vector<int>> firstHalves;
        bool halvesDiffer = false;
        for (int run = 0; run < 30; ++run) {
            LevelMenuTest::incicializacion();
            const std::size_t k = c.positions.size();
            ASSERT_EQ(vPreguntas.size(), 2 * k) << c.level;
            const std::vector<int> first(vPreguntas.begin(), vPreguntas.begin() + k);
            const std::vector<int> second(vPreguntas.begin() + k, vPreguntas.end());
            EXPECT_THAT(first, UnorderedElementsAreArray(c.positions)) << c.level;
            EXPECT_THAT(second, UnorderedElementsAreArray(c.positions)) << c.level;
            firstHalves.insert(first);
            halvesDiffer = halvesDiffer || first != second;
        }
        // Each half in a random order of its own.
        EXPECT_EQ(firstHalves.size() > 1, c.positions.size() > 1) << c.level;
        EXPECT_EQ(halvesDiffer, c.positions.size() > 1) << c.level;
    }
}

TEST_F(TestQuestionsTest, StartingATestResetsTheCounters) {
    numPregunta = 7;
    num_aciertos = 5;
    vPreguntas = {1, 1, 1};
    nLevelActivo = 11;
    LevelMenuTest::incicializacion();
    EXPECT_EQ(numPregunta, 0);
    EXPECT_EQ(num_aciertos, 0);
    EXPECT_EQ(vPreguntas, (std::vector<int>{0, 0}));
}

TEST_F(TestQuestionsTest, ThreeDifferentCandidatesAlwaysHoldTheRightAnswer) {
    // Rows of three or more kana answer with their own kana; shorter rows borrow others.
    const struct {
        int level;
        bool ownRowOnly;
    } cases[] = {{1, true}, {8, true}, {10, false}, {11, false}};
    for (const auto& [level, ownRowOnly] : cases) {
        std::set<std::size_t> placesOfTheRightCard;
        for (int run = 0; run < 40; ++run) {
            nLevelActivo = level;
            LevelMenuTest::incicializacion();
            numPregunta = run % static_cast<int>(vPreguntas.size());
            LevelMenuTest* screen = show<LevelMenuTest>(LevelMenuTest::scene());
            ASSERT_NE(screen, nullptr);
            ASSERT_EQ(screen->answerCards.size(), 3u);
            std::set<int> values;
            std::set<std::string> texts;
            for (std::size_t i = 0; i < 3; ++i) {
                const int value = screen->answerCards[i]->cardValue;
                EXPECT_GE(value, 0);
                if (ownRowOnly) {
                    EXPECT_LE(value, 4);
                }
                values.insert(value);
                texts.insert(cardText(screen->answerCards[i]));
                if (value == rightValue()) placesOfTheRightCard.insert(i);
            }
            EXPECT_EQ(values.size(), 3u) << level;
            EXPECT_EQ(values.count(rightValue()), 1u) << level;
            EXPECT_EQ(texts.size(), 3u) << level;
            EXPECT_EQ(texts.count(""), 0u) << level;
        }
        EXPECT_EQ(placesOfTheRightCard.size(), 3u) << level;
    }
}

TEST_F(TestQuestionsTest, TheFirstHalfAsksForReadingsAndTheSecondForKana) {
    const struct {
        int mode, level, question;
        bool symbolFirst;
    } cases[] = {{1, 1, 0, true}, {1, 1, 4, true},  {1, 1, 5, false}, {1, 1, 9, false},
                 {2, 8, 2, true}, {2, 8, 3, false}, {1, 11, 0, true}, {2, 11, 1, false}};
    for (const auto& c : cases) {
        nGameMode = c.mode;
        nLevelActivo = c.level;
        LevelMenuTest::incicializacion();
        numPregunta = c.question;
        LevelMenuTest* screen = show<LevelMenuTest>(LevelMenuTest::scene());
        ASSERT_NE(screen, nullptr);
        const int kana = c.mode == 1 ? TS_HIRAGANA : TS_KATAKANA;
        const int promptKind = c.symbolFirst ? kana : TS_ROMAJI;
        const int answerKind = c.symbolFirst ? TS_ROMAJI : kana;
        EXPECT_EQ(promptText(screen), Symbol::getSymbol(promptKind, c.level, rightValue()));
        for (CardSprite* card : screen->answerCards) {
            const KanaRef kana = kanaOfCandidateValue(card->cardValue, c.mode, c.level);
            EXPECT_EQ(cardText(card), Symbol::getSymbol(answerKind, kana.row, kana.position));
        }
    }
}

TEST_F(TestQuestionsTest, TheScreenShowsTheQuestionNumberAndTurnsItsCardsInAColumn) {
    LevelMenuTest* screen = startTest(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(textsUnder(screen), testing::Contains("Test 1/10"));
    const Vec2 center = VisibleRect::center();
    for (std::size_t i = 0; i < 3; ++i) {
        CardSprite* card = screen->answerCards[i];
        EXPECT_EQ(card->getPosition(), center + Vec2(0, -220 + 180.0f * i));
        EXPECT_EQ(card->frontSprite->getOpacity(), 200);
        EXPECT_FALSE(card->faceUp);
    }
    EXPECT_EQ(findAllOf<engine::Button>(screen).at(0)->getPosition(), center + Vec2(0, 380));
    advance(0.2f);
    for (CardSprite* card : screen->answerCards) EXPECT_TRUE(card->faceUp);
}

TEST_F(TestQuestionsTest, TheSingleKanaRowShowsTheRightCardAndTwoLookAlikes) {
    const struct {
        int mode, question;
        std::vector<std::string> texts;
    } cases[] = {{1, 0, {"n", "shi", "tsu"}}, {1, 1, {"ん", "し", "つ"}}, {2, 1, {"ン", "ソ", "リ"}}};
    for (const auto& c : cases) {
        nGameMode = c.mode;
        nLevelActivo = 11;
        LevelMenuTest::incicializacion();
        numPregunta = c.question;
        LevelMenuTest* screen = show<LevelMenuTest>(LevelMenuTest::scene());
        ASSERT_NE(screen, nullptr);
        std::vector<std::string> texts;
        for (CardSprite* card : screen->answerCards) texts.push_back(cardText(card));
        EXPECT_THAT(texts, UnorderedElementsAreArray(c.texts));
    }
}

TEST_F(TestQuestionsTest, WithoutAQuestionTheScreenShowsOnlyItsWayBack) {
    const struct {
        std::vector<int> questions;
        int index;
    } cases[] = {{{}, 0}, {{0, 1}, 2}, {{0, 1}, -1}};
    for (const auto& c : cases) {
        vPreguntas = c.questions;
        numPregunta = c.index;
        LevelMenuTest* screen = show<LevelMenuTest>(LevelMenuTest::scene());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->answerCards.empty());
        tap(VisibleRect::center());
        EXPECT_EQ(numPregunta, c.index);
        tap(VisibleRect::leftTop() + Vec2(64, -50));
        EXPECT_NE(shownOrNext<LevelMenuLearn>(), nullptr);
    }
}

TEST_F(TestQuestionsTest, LeavingWithTheBackButtonStoresNothingAndANewTestStartsAtOne) {
    ASSERT_NE(startTest(1), nullptr);
    answer(false);
    answer(false);
    tap(VisibleRect::leftTop() + Vec2(64, -50));
    EXPECT_NE(shownOrNext<LevelMenuLearn>(), nullptr);
    EXPECT_TRUE(engine::KeyValueStore::instance().entries().empty());
    LevelMenuTest* again = startTest(1);
    EXPECT_EQ(numPregunta, 0);
    EXPECT_THAT(textsUnder(again), testing::Contains("Test 1/10"));
}

}  // namespace
