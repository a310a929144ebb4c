// Killed at any moment while answers are recorded, the game keeps its progress keys and its
// kana memory whole: each reads back with its old or its new value, never lost or damaged.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "kana/kana_memory.h"
#include "modes/level_progress.h"
#include "tests/support/engine_test.h"

namespace {

constexpr int kKills = 100;
const KanaRef kAsked{1, 1, 2};

class MemoryKillTest : public testing_support::EngineTest {};

// Answers one question after another until it is killed: each answer stores the level's score
// (the count of answers it makes, so that the two files can be compared), then the kana memory.
[[noreturn]] void answerForever() {
    for (;;) {
        const int asked = KanaMemory::recordOf(KanaMemory::all(), kAsked, KD_TO_READING).asked;
        engine::KeyValueStore::instance().setIntegerForKey(scoreKey(1, 1), (asked + 1) % 101);
        KanaMemory::recordAnswer(kAsked, KD_TO_READING, {}, KanaMemory::now());
    }
}

TEST_F(MemoryKillTest, AKillAtAnyMomentLeavesTheOldOrTheNewValues) {
    engine::KeyValueStore::instance().setIntegerForKey(maxLevelKey(1), 4);
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> microseconds(0, 50000);
    int lastAsked = 0, answered = 0;
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) answerForever();
        usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::KeyValueStore::instance().reset();
        const std::string memory = KanaMemory::filePath();
        const int asked = KanaMemory::recordOf(KanaMemory::all(), kAsked, KD_TO_READING).asked;
        ASSERT_FALSE(engine::FileUtils::instance().isFileExist(memory + ".damaged")) << round;
        ASSERT_FALSE(engine::FileUtils::instance().isFileExist(engine::KeyValueStore::instance().filePath() +
                                                                ".damaged"))
            << round;
        ASSERT_GE(asked, lastAsked) << round;  // no answer lost
        const int score = storedScore(1, 1);
        // Written before the memory: the score holds the remembered count or the next one.
        EXPECT_TRUE(score == asked % 101 || score == (asked + 1) % 101) << round << ": " << score << " " << asked;
        EXPECT_EQ(storedMaxLevel(1), 4) << round;
        answered += asked > lastAsked;
        lastAsked = asked;
    }
    // The kills fell among the answers, not all before the first one (the count depends on how
    // fast the disk syncs).
    EXPECT_GE(answered, 10);
}

}  // namespace
