// The progress keys and the rules that read and write them.
#include "modes/level_progress.h"

#include <gtest/gtest.h>

#include "engine/files/key_value_store.h"
#include "tests/support/engine_test.h"

namespace {

TEST(LevelProgress, KeysCarryTheModeAndLevelInThreeDigits) {
    EXPECT_EQ(scoreKey(1, 7), "Modo001_Level007");
    EXPECT_EQ(scoreKey(2, 27), "Modo002_Level027");
    EXPECT_EQ(maxLevelKey(2), "nLevelActivoMax_nGameMode002");
}

TEST(LevelProgress, PercentagesAreCutTowardsZero) {
    // The fraction is dropped: 2 of 6 is 33.3 and gives 33, 5 of 6 is 83.3 and gives 83. A test
    // with no questions gives 0 instead of dividing by zero.
    const struct {
        int right, questions, percent;
    } cases[] = {{10, 10, 100}, {7, 10, 70}, {8, 10, 80}, {2, 6, 33}, {5, 6, 83}, {1, 2, 50}, {0, 10, 0}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(testPercent(c.right, c.questions), c.percent) << c.right << "/" << c.questions;
}

TEST(LevelProgress, OnlyPassingTheHighestUnlockedLevelOrAboveUnlocks) {
    // Unlocking takes at least 80 percent on a level not below the stored highest. So 100 on level
    // 2 with 3 stored unlocks nothing, while the last level, 27, still reports true.
    const struct {
        int percent, level, storedMax;
        bool unlocks;
    } cases[] = {{80, 1, 0, true}, {79, 1, 0, false}, {100, 3, 3, true}, {100, 2, 3, false},
                 {80, 5, 3, true}, {70, 3, 3, false}, {83, 8, 8, true},  {100, 27, 27, true}};
    for (const auto& c : cases)
        EXPECT_EQ(unlocksNext(c.percent, c.level, c.storedMax), c.unlocks)
            << c.percent << " " << c.level << " " << c.storedMax;
}

class RecordTest : public testing_support::EngineTest {};

TEST_F(RecordTest, ACompletedTestReachesTheFileWithItsUnlock) {
    // The result is the newly unlocked level, here 1 + 1, or 0 if nothing was unlocked.
    EXPECT_EQ(recordTestResult(1, 1, 90), 2);
    EXPECT_EQ(recordTestResult(1, 1, 20), 0);   // lower than the unlocked level 2: score only
    engine::KeyValueStore::instance().reset();  // as a new launch would read it
    // The later, lower score replaces the 90, while the unlocked level stays and the other mode is
    // untouched.
    EXPECT_EQ(storedScore(1, 1), 20);
    EXPECT_EQ(storedMaxLevel(1), 2);
    EXPECT_EQ(storedMaxLevel(2), 0);
}

}  // namespace
