// The review round (which kana it asks, how it judges, what it stores) and the progress screen.
#include <gmock/gmock.h>

#include <map>

#include "base/visible_rect.h"
#include "engine/scene/layer.h"
#include "kana/kana_knowledge.h"
#include "kana/kana_memory.h"
#include "modes/level_progress.h"
#include "modes/main_menu.h"
#include "modes/progress_screen.h"
#include "modes/review_button.h"
#include "modes/review_round.h"
#include "scoring/menu_layer.h"
#include "tests/modes/levels_fixture.h"

namespace {

using levels_test::findAllOf;
using levels_test::findFirst;

constexpr long long kNow = 2'000'000'000;

class ReviewAndProgressTest : public levels_test::LevelsTest {
protected:
    static void answered(const KanaRef& kana, KanaDirection direction, int misses, int rights, long long at = kNow) {
        for (int i = 0; i < misses; ++i) KanaMemory::recordAnswer(kana, direction, {{kana.mode, 1, 0}}, at);
        for (int i = 0; i < rights; ++i) KanaMemory::recordAnswer(kana, direction, {}, at);
    }
    static ReviewRound* review() { return dynamic_cast<ReviewRound*>(runningLayer()); }
    // The kana of a review card, by its text.
    static CardSprite* cardShowing(ReviewRound* screen, const std::string& text) {
        for (CardSprite* card : screen->answerCards)
            for (engine::Label* label : findAllOf<engine::Label>(card->frontSprite))
                if (label->getString() == text) return card;
        return nullptr;
    }
};

TEST_F(ReviewAndProgressTest, DueKanaOfUnlockedLevelsComeMostMissedFirstAcrossBothSyllabaries) {
    engine::KeyValueStore::instance().setIntegerForKey(maxLevelKey(1), 3);
    answered({1, 2, 1}, KD_TO_READING, 1, 0, kNow - 50);  // missed once, due longest
    answered({2, 1, 4}, KD_TO_KANA, 3, 0);                 // missed three times
    answered({1, 3, 0}, KD_TO_KANA, 2, 0);                 // missed twice
    answered({1, 1, 1}, KD_TO_READING, 0, 1);              // right: due tomorrow
    answered({1, 5, 0}, KD_TO_READING, 1, 0);              // missed, but level 5 is locked
    answered({1, 2, 2}, KD_TO_READING, 1, 0, kNow - 10);   // missed once, due later
    const std::vector<ReviewQuestion> due = dueQuestions(KanaMemory::all(), kNow);
    std::vector<std::string> order;
    for (const ReviewQuestion& question : due) order.push_back(KanaMemory::recordKey(question.kana, question.direction));
    EXPECT_EQ(order, (std::vector<std::string>{"k01_4:k", "h03_0:k", "h02_1:r", "h02_2:r"}));
    // A day on, the right answer is due too.
    EXPECT_EQ(dueQuestions(KanaMemory::all(), kNow + kDaySeconds).size(), 5u);
}

TEST_F(ReviewAndProgressTest, AReviewAsksTheDueKanaMarksMissesAndChangesNoLevel) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setIntegerForKey(scoreKey(1, 1), 40);
    const long long now = KanaMemory::now();
    answered({1, 1, 2}, KD_TO_READING, 2, 0, now);
    answered({2, 1, 0}, KD_TO_KANA, 1, 0, now);
    ReviewRound::start();
    ASSERT_EQ(vRepaso.size(), 2u);
    ReviewRound* screen = show<ReviewRound>(ReviewRound::scene());
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(textsUnder(screen), testing::Contains("Review 1/2"));
    // う to its reading, with a wrong touch first.
    CardSprite* right = cardShowing(screen, "u");
    ASSERT_NE(right, nullptr);
    CardSprite* wrong = nullptr;
    for (CardSprite* card : screen->answerCards)
        if (card != right) wrong = card;
    tap(wrong->getPosition());
    EXPECT_EQ(wrong->getColor(), engine::Color3B(255, 120, 120));
    EXPECT_EQ(right->getColor(), engine::Color3B::GREEN);
    tap(right->getPosition());
    advance(0.3f);
    // "a" to ア, right at once.
    ASSERT_NE(review(), nullptr);
    ASSERT_NE(cardShowing(review(), "ア"), nullptr);
    tap(cardShowing(review(), "ア")->getPosition());
    ASSERT_NE(findFirst<MenuLayer>(review()), nullptr);
    EXPECT_THAT(textsUnder(review()), testing::IsSupersetOf({std::string("1 / 2"), std::string("Missed:   う u")}));

    const KanaMemory::Records records = KanaMemory::all();
    EXPECT_EQ(KanaMemory::recordOf(records, {1, 1, 2}, KD_TO_READING).asked, 3);
    EXPECT_EQ(KanaMemory::recordOf(records, {1, 1, 2}, KD_TO_READING).box, 1);
    EXPECT_EQ(KanaMemory::recordOf(records, {2, 1, 0}, KD_TO_KANA).box, 2);
    EXPECT_EQ(storedOnDisk(scoreKey(1, 1)), 40);
    EXPECT_EQ(storedOnDisk(maxLevelKey(1)), -1);
    EXPECT_EQ(storedOnDisk(scoreKey(2, 1)), -1);
}

TEST_F(ReviewAndProgressTest, NothingDueGivesAnEmptyRoundAndNoBadge) {
    mainMenu* menu = show<mainMenu>(mainMenu::scene());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(dueReviewCount(), 0);
    EXPECT_EQ(menu->getChildByName("badge"), nullptr);
    ReviewRound::start();
    ReviewRound* screen = show<ReviewRound>(ReviewRound::scene());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->answerCards.empty());
    EXPECT_THAT(textsUnder(screen), testing::Contains(std::string("Nothing to review")));
    EXPECT_THAT(textsUnder(screen), testing::Not(testing::Contains(std::string("0 / 0"))));
}

TEST_F(ReviewAndProgressTest, TheProgressChartTintsExactlyTheKanaAnsweredByHowWellTheyAreKnown) {
    for (int mode : {1, 2}) engine::KeyValueStore::instance().setIntegerForKey(maxLevelKey(mode), 27);
    const long long now = KanaMemory::now();
    answered({1, 3, 1}, KD_TO_READING, 0, 1, now);  // learning
    answered({2, 5, 0}, KD_TO_KANA, 1, 0, now);     // weak
    answered({2, 17, 2}, KD_TO_READING, 0, 3, now);  // known in both directions asked
    answered({2, 17, 2}, KD_TO_KANA, 0, 3, now);
    answered({1, 27, 4}, KD_TO_READING, 0, 3, now);  // known one way, missed the other: weak
    answered({1, 27, 4}, KD_TO_KANA, 1, 0, now);
    ProgressScreen* screen = show<ProgressScreen>(ProgressScreen::scene());
    ASSERT_NE(screen, nullptr);
    std::map<std::string, std::string> tinted;
    std::size_t cells = 0;
    for (engine::Node* child : screen->getChildren()) {
        const std::string name = child->getName();
        if (!dynamic_cast<engine::ColorLayer*>(child) || name.size() < 7 || name[5] != ' ') continue;
        ++cells;
        if (name.substr(6) != "not_seen") tinted[name.substr(0, 5)] = name.substr(6);
    }
    EXPECT_EQ(cells, 2 * 104u);
    EXPECT_EQ(tinted, (std::map<std::string, std::string>{
                          {"h03_1", "learning"}, {"k05_0", "weak"}, {"k17_2", "known"}, {"h27_4", "weak"}}));
    EXPECT_THAT(textsUnder(screen), testing::Contains(testing::HasSubstr("Due for review: 2")));

    keyBack();
    EXPECT_NE(shownOrNext<mainMenu>(), nullptr);
}

TEST_F(ReviewAndProgressTest, TheRecordsButtonOpensTheProgressScreen) {
    ASSERT_NE(show<mainMenu>(mainMenu::scene()), nullptr);
    tap(engine::Vec2(475, 267));
    EXPECT_NE(shownOrNext<ProgressScreen>(), nullptr);
}

}  // namespace
