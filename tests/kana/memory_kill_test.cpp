// Killed at any moment while answers are recorded, the game keeps its progress keys and its
// kana memory whole: each reads back with its old or its new value, never lost or damaged.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "engine/files/plist.h"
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

// The file read as a dictionary (none yet: empty); a file that is not one fails the test.
engine::ValueMap wholeDictionary(const std::string& path) {
    if (!engine::FileUtils::instance().isFileExist(path)) return {};
    const std::optional<engine::Value> root = engine::plist::parse(engine::FileUtils::instance().getString(path));
    EXPECT_TRUE(root && root->type() == engine::Value::Type::MAP) << path;
    return root ? root->asValueMap() : engine::ValueMap{};
}

int totalAsked(const engine::ValueMap& memory) {
    int asked = 0;
    for (const auto& [key, value] : memory) asked += value.asValueMap().count("asked") ? value.asValueMap().at("asked").asInt() : 0;
    return asked;
}

// The game itself, answering test after test from a script, killed at random moments.
TEST_F(MemoryKillTest, TheGameKilledWhileAnsweringKeepsEveryFileWhole) {
    const std::string script = std::string(KANA_SOURCE_DIR) + "/tests/kana/answering.script";
    const std::string store = dataDir_ + "/store.plist", memory = dataDir_ + "/kana_memory.plist";
    const auto startGame = [&] {
        const pid_t game = fork();
        if (game == 0) {
            execl(KANA_GAME_BINARY, KANA_GAME_BINARY, "--headless", "--seed", "11", "--data-dir", dataDir_.c_str(),
                  "--script", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return game;
    };
    // One whole run first: how long the script takes on this machine (and build) sets when the
    // kills fall, anywhere in the run but its first twentieth. A loaded machine stretches the
    // start-up of single runs, so the window reaches nearly to the end.
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(startGame(), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    std::mt19937 random(20261223);
    std::uniform_int_distribution<long long> microseconds(whole.count() / 20, whole.count() * 19 / 20);
    int lastAsked = 0, lastMax = 0, lastTests = 0, killedWithAnswers = 0;
    for (int round = 0; round < kKills; ++round) {
        const pid_t game = startGame();
        ASSERT_GE(game, 0);
        usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(game, SIGKILL);
        waitpid(game, &status, 0);
        if (!engine::FileUtils::instance().isFileExist(memory)) continue;  // killed before the first answer

        ASSERT_FALSE(engine::FileUtils::instance().isFileExist(store + ".damaged")) << round;
        ASSERT_FALSE(engine::FileUtils::instance().isFileExist(memory + ".damaged")) << round;
        const engine::ValueMap kept = wholeDictionary(memory);
        const engine::ValueMap progress = wholeDictionary(store);
        const int asked = totalAsked(kept);
        const int tests = kept.count("TestsTaken_1") ? kept.at("TestsTaken_1").asInt() : 0;
        const int max = progress.count(maxLevelKey(1)) ? progress.at(maxLevelKey(1)).asInt() : 0;
        // Nothing already on disk is ever lost.
        EXPECT_GE(asked, lastAsked) << round;
        EXPECT_GE(tests, lastTests) << round;
        EXPECT_GE(max, lastMax) << round;
        if (progress.count(scoreKey(1, 1))) {
            const int score = progress.at(scoreKey(1, 1)).asInt();
            EXPECT_TRUE(score >= 0 && score <= 100 && score % 10 == 0) << round << ": " << score;
            // A passing score is written with the unlock it earns.
            if (score >= 80) {
                EXPECT_GE(max, 2) << round << ": " << score;
            }
        }
        killedWithAnswers += asked > lastAsked;
        lastAsked = asked;
        lastTests = tests;
        lastMax = max;
    }
    EXPECT_GT(killedWithAnswers, 0);
    EXPECT_GT(lastTests, 0);
}

}  // namespace
