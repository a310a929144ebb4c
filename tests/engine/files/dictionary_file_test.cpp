// The saved dictionaries' one reader and writer: what reads back, what is set aside, and that a
// set-aside copy survives the next damaged file.
#include "engine/files/dictionary_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;
using engine::ValueMap;

class DictionaryFileTest : public testing_support::EngineTest {
protected:
    std::string path() const { return dataDir_ + "saved.plist"; }
    void writeRaw(const std::string& name, const std::string& content) const {
        ASSERT_TRUE(engine::FileUtils::instance().writeDataAtomically(name, content));
    }
    static std::string textOf(const std::string& name) { return engine::FileUtils::instance().getString(name); }
};

TEST_F(DictionaryFileTest, WrittenEntriesReadBackAndNoFileIsEmpty) {
    EXPECT_EQ(engine::readDictionaryFile(path()), ValueMap{});
    const ValueMap entries{{"score", 90}, {"name", "あ"}, {"nested", ValueMap{{"on", true}}}};
    ASSERT_TRUE(engine::writeDictionaryFile(entries, path()));
    const std::optional<ValueMap> read = engine::readDictionaryFile(path());
    ASSERT_TRUE(read);
    EXPECT_EQ(Value(*read), Value(entries));
    EXPECT_EQ(Value(engine::dictionaryToRewrite(path())), Value(entries));
    EXPECT_FALSE(fs::exists(path() + ".damaged"));
}

// Reading leaves a damaged file where it is; only a rewrite sets it aside, each time under a
// name of its own, so an earlier copy is never lost.
TEST_F(DictionaryFileTest, EachDamagedFileIsSetAsideBesideTheEarlierOnes) {
    const char* damaged[] = {"", "<plist><dict><key>a", "\x7f" "ELF", "<plist><array><true/></array></plist>"};
    const std::string copies[] = {path() + ".damaged", path() + ".damaged.2", path() + ".damaged.3",
                                  path() + ".damaged.4"};
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        writeRaw(path(), damaged[i]);
        engine::LogCapture log;
        EXPECT_EQ(engine::readDictionaryFile(path()), std::nullopt);
        EXPECT_EQ(textOf(path()), damaged[i]);
        EXPECT_EQ(engine::dictionaryToRewrite(path()), ValueMap{});
        EXPECT_FALSE(fs::exists(path()));
        ASSERT_EQ(log.lines().size(), 2u);  // one for the read, one for the rewrite
        EXPECT_TRUE(log.contains(copies[i])) << log.lines()[1];
    }
    for (std::size_t i = 0; i < std::size(damaged); ++i) EXPECT_EQ(textOf(copies[i]), damaged[i]) << i;
}

}  // namespace
