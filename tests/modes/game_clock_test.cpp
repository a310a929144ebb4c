#include "modes/game_clock.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "scoring/high_scores_layer.h"
#include "tests/support/engine_test.h"

TEST(GameTimeTable, OneTablePerSyllabaryLevelAndVariant) {
    EXPECT_EQ(gameTimeTable(1, 1, false), "matching_h01");
    EXPECT_EQ(gameTimeTable(2, 12, false), "matching_k12");
    EXPECT_EQ(gameTimeTable(1, 27, true), "memory_h27");
}

class GameClockTest : public testing_support::EngineTest {};

// A game of `seconds` after earlier games of the table: the best shown and whether it is new.
TEST_F(GameClockTest, ABestIsNewOnlyWhenItBeatsAnEarlierOne) {
    struct Case {
        std::vector<float> earlier;
        float seconds, best;
        bool newBest;
    };
    const Case cases[] = {
        {{}, 12.5f, 12.5f, false},        // the first game has nothing to beat
        {{20}, 12.5f, 12.5f, true},       // faster than the only one
        {{9, 20}, 12.5f, 9, false},       // slower than the best
    };
    int table = 0;
    for (const Case& c : cases) {
        const std::string name = "case" + std::to_string(table++);
        for (float earlier : c.earlier) HighScoresLayer::record(name, earlier);
        engine::Scene* board = runEmptyScene();
        startGameClock(board);
        advance(c.seconds);
        const GameTime time = recordGameTime(board, name);
        EXPECT_NEAR(time.seconds, c.seconds, 0.05f) << name;
        EXPECT_NEAR(time.best, c.best, 0.05f) << name;
        EXPECT_EQ(time.newBest, c.newBest) << name;
        EXPECT_NEAR(HighScoresLayer::getMaxRecord(name, true), c.best, 0.05f) << name;
    }
}
