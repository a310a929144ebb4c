#include "engine/files/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/log.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"
#include "engine/files/plist.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::Value;
using engine::ValueMap;

class KeyValueStoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store.reset();
    }
    void TearDown() override {
        store.reset();
        EngineTest::TearDown();
    }

    std::string fileText() const { return engine::FileUtils::instance().getString(store.filePath()); }

    KeyValueStore& store = KeyValueStore::instance();
};

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store.getBoolForKey("SONIDO"));
    EXPECT_TRUE(store.getBoolForKey("SONIDO", true));
    EXPECT_EQ(store.getIntegerForKey("Modo001_Level001"), 0);
    EXPECT_EQ(store.getIntegerForKey("Modo001_Level001", 5), 5);
    EXPECT_FALSE(fs::exists(store.filePath()));  // reading writes nothing
}

TEST_F(KeyValueStoreTest, EverySetReachesTheFileAndSurvivesARestart) {
    store.setBoolForKey("SONIDO", true);
    store.setIntegerForKey("nLevelActivoMax_nGameMode001", 3);
    const std::string text = fileText();
    EXPECT_NE(text.find("<key>SONIDO</key>"), std::string::npos) << text;
    EXPECT_NE(text.find("<true/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<integer>3</integer>"), std::string::npos) << text;

    store.reset();  // as after a restart: read from the file again
    EXPECT_TRUE(store.getBoolForKey("SONIDO"));
    EXPECT_EQ(store.getIntegerForKey("nLevelActivoMax_nGameMode001"), 3);
    store.setBoolForKey("SONIDO", false);
    store.reset();
    EXPECT_FALSE(store.getBoolForKey("SONIDO", true));
}

TEST_F(KeyValueStoreTest, EntriesAreSortedTexts) {
    store.setIntegerForKey("b", -7);
    store.setBoolForKey("a", true);
    const std::map<std::string, std::string> expected{{"a", "true"}, {"b", "-7"}};
    EXPECT_EQ(store.entries(), expected);
}

TEST_F(KeyValueStoreTest, ItsFolderIsCreatedOnTheFirstWrite) {
    const std::string dir = dataDir_ + "/not/yet/there";
    engine::FileUtils::instance().setWritablePath(dir);
    store.setIntegerForKey("n", 1);
    EXPECT_TRUE(fs::exists(dir + "/store.plist"));
}

// `--data-dir saves` names a folder under the working directory; the store must find its
// file there again after a restart instead of starting afresh and overwriting it.
TEST_F(KeyValueStoreTest, ARelativeDataDirectoryKeepsProgressAcrossRestarts) {
    const fs::path before = fs::current_path();
    fs::current_path(dataDir_);
    engine::FileUtils::instance().setWritablePath("saves");
    store.setIntegerForKey("nLevelActivoMax_nGameMode001", 3);
    store.reset();
    store.setBoolForKey("SONIDO", true);
    store.reset();
    fs::current_path(before);  // the directory was fixed when it was set
    EXPECT_EQ(store.getIntegerForKey("nLevelActivoMax_nGameMode001"), 3);
    EXPECT_EQ(store.filePath(), dataDir_ + "saves/store.plist");
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndDefaultsApply) {
    const char* damaged[] = {
        "",
        "<plist><dict><key>SONIDO</key><tr",
        "\x7f" "ELF garbage",
        "<plist><array><true/></array></plist>",
    };
    for (const char* content : damaged) {
        store.reset();
        fs::remove(store.filePath() + ".damaged");
        std::ofstream(store.filePath(), std::ios::binary) << content;
        engine::LogCapture log;

        EXPECT_EQ(store.getIntegerForKey("n", 9), 9) << content;
        EXPECT_FALSE(fs::exists(store.filePath()));
        EXPECT_EQ(engine::FileUtils::instance().getString(store.filePath() + ".damaged"), content);
        ASSERT_EQ(log.lines().size(), 1u) << content;
        EXPECT_TRUE(log.contains("damaged"));

        store.setIntegerForKey("n", 4);  // a fresh, sound file
        store.reset();
        EXPECT_EQ(store.getIntegerForKey("n"), 4);
    }
}

// A writer killed at random moments, mid-write included: the file must always parse and hold
// either the previous or a later value, never a torn mix.
TEST_F(KeyValueStoreTest, KilledWriterLeavesTheOldOrTheNewFile) {
    constexpr int PADDING = 400;  // a file of some size, so a torn write has room to show
    ValueMap initial{{"counter", 0}};
    for (int i = 0; i < PADDING; ++i) initial["padding" + std::to_string(i)] = i;
    ASSERT_TRUE(engine::writeDictionaryFile(initial, store.filePath()));

    std::mt19937 random(20240601);
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        // The writer says when its first write is whole, so a slow start under load still
        // leaves the random moment to fall among its writes.
        int firstWrite[2];
        ASSERT_EQ(pipe(firstWrite), 0);
        std::fflush(nullptr);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            store.reset();
            int n = store.getIntegerForKey("counter");
            store.setIntegerForKey("counter", ++n);
            (void)!write(firstWrite[1], "w", 1);
            for (;;) store.setIntegerForKey("counter", ++n);
        }
        close(firstWrite[1]);
        char written = 0;
        const bool wrote = read(firstWrite[0], &written, 1) == 1;
        close(firstWrite[0]);
        usleep(2000 + random() % 30000);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        ASSERT_TRUE(wrote) << "round " << round << ": the writer ended before its first write";

        const std::optional<Value> root = engine::plist::parse(fileText());
        ASSERT_TRUE(root && root->type() == Value::Type::MAP) << "round " << round << ":\n" << fileText();
        const ValueMap& map = root->asValueMap();
        ASSERT_EQ(map.size(), initial.size()) << "round " << round;
        for (int i = 0; i < PADDING; ++i) ASSERT_EQ(map.at("padding" + std::to_string(i)), Value(i));
        const int counter = map.at("counter").asInt();
        EXPECT_GT(counter, last) << "round " << round << ": the first write, whole before the kill, is lost";
        last = counter;
    }
}

}  // namespace
