// Progress survives a kill at any moment: the game, or a process writing state files and the
// store, is killed with SIGKILL at random moments while it writes, and every file it leaves
// reads back whole, with a value it wrote, and none is judged damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "base/state_files.h"
#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "engine/files/plist.h"
#include "modes/level_progress.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;

class KillTest : public testing_support::EngineTest {
protected:
    // The file as a dictionary; nullopt when it is there but does not read as one.
    static std::optional<engine::ValueMap> dictionaryIn(const fs::path& file) {
        if (!fs::exists(file)) return engine::ValueMap{};
        const std::optional<engine::Value> root = engine::plist::parse(engine::FileUtils::instance().getString(file));
        if (!root || root->type() != engine::Value::Type::MAP) return std::nullopt;
        return root->asValueMap();
    }

    static void killAfter(pid_t child, std::chrono::microseconds delay) {
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }

    static bool anyDamagedFile(const fs::path& dir) {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".damaged") return true;
        return false;
    }

    // Waits (a minute at most) until the store is written again after the last save seen.
    bool waitForSave(const fs::path& store) {
        for (int tries = 0; tries < 6000; ++tries) {
            std::error_code error;
            const fs::file_time_type time = fs::last_write_time(store, error);
            if (!error && time != lastSave_) {
                lastSave_ = time;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::mt19937 random_{12345};
    std::optional<fs::file_time_type> lastSave_;
};

// The game itself, its sound switch pressed over and over (each press rewrites the store).
TEST_F(KillTest, TheGameKilledWhileItSavesKeepsAWholeStore) {
    const fs::path data = fs::path(dataDir_) / "game";
    const fs::path script = fs::path(dataDir_) / "toggle.script";
    fs::create_directories(data);
    {
        std::ofstream out(script);
        out << "wait 1\ntap 64 267\nwait 0.5\n";
        for (int i = 0; i < 5000; ++i) out << "tap 375 992\n";
    }
    const fs::path storeFile = data / "store.plist";
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execl(KANA_GAME_BINARY, KANA_GAME_BINARY, "--headless", "--data-dir", data.c_str(), "--script",
                  script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Killed while it saves: some time after this run's first save, however slowly it starts.
        EXPECT_TRUE(waitForSave(storeFile)) << "the game never saved";
        killAfter(child, std::chrono::milliseconds(random_() % 400));
        const std::optional<engine::ValueMap> store = dictionaryIn(storeFile);
        ASSERT_TRUE(store) << "store.plist does not read back";
        EXPECT_EQ(store->count("SONIDO"), 1u);
        EXPECT_FALSE(anyDamagedFile(data));
    }
}

// State files and the store written as fast as they can be, killed within microseconds.
TEST_F(KillTest, StateFilesAndTheStoreKilledMidWriteReadBack) {
    const fs::path data(dataDir_);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i) {
                writeState("progress", "n", std::to_string(i));
                engine::KeyValueStore::instance().setIntegerForKey("n", i);
            }
        }
        killAfter(child, std::chrono::microseconds(2000 + random_() % 30000));
        const std::optional<engine::ValueMap> state = dictionaryIn(data / "progress.plist");
        const std::optional<engine::ValueMap> store = dictionaryIn(data / "store.plist");
        ASSERT_TRUE(state) << "progress.plist does not read back";
        ASSERT_TRUE(store) << "store.plist does not read back";
        if (state->count("n")) {
            EXPECT_GT(std::stoi(state->at("n").asString()), 0);
        }
        EXPECT_FALSE(anyDamagedFile(data));
    }
    engine::KeyValueStore::instance().reset();
    EXPECT_GE(engine::KeyValueStore::instance().getIntegerForKey("n"), 1);
}

// Passing test after passing test, each unlocking the next level, killed within microseconds:
// a stored score always has its unlock beside it, as the two are one write.
TEST_F(KillTest, APassingScoreIsNeverKeptWithoutItsUnlock) {
    constexpr int kMode = 1, kPassing = 90;
    const fs::path store = fs::path(dataDir_) / "store.plist";
    int roundsWithScores = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        fs::remove(store);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::KeyValueStore::instance().reset();
            for (int level = 1;; ++level) recordTestResult(kMode, level, kPassing);
        }
        killAfter(child, std::chrono::microseconds(2000 + random_() % 30000));
        const std::optional<engine::ValueMap> entries = dictionaryIn(store);
        ASSERT_TRUE(entries) << "store.plist does not read back";
        int highestScored = 0;
        while (entries->count(scoreKey(kMode, highestScored + 1))) ++highestScored;
        const auto max = entries->find(maxLevelKey(kMode));
        const int unlocked = max == entries->end() ? 0 : max->second.asInt();
        if (highestScored > 0) ++roundsWithScores;
        EXPECT_EQ(unlocked, highestScored == 0 ? 0 : highestScored + 1);
    }
    EXPECT_GT(roundsWithScores, 0);
}

}  // namespace
