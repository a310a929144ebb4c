/*
 * Checks how files are found, read, replaced and placed in a writable folder, against real files
 * in a scratch folder below the test's data directory. Tests write their input there, point the
 * one shared FileUtils at it through search paths or a writable path, then look at both the
 * returned value and what is left on disk. Log captures start after the input is written, so their
 * line counts cover the call under test. Some tests also change the working directory or the
 * environment, which belong to the whole process and are put back.
 */
#include "engine/files/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/files/dictionary_file.h"
#include "engine/text/font_catalog.h"
#include "tests/support/engine_test.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::Value;
using engine::ValueMap;

class FileUtilsTest : public testing_support::EngineTest {
protected:
    // The base class sets up first because scratch() builds on dataDir_. The folder must exist
    // before a test can make it the working directory.
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(scratch(""));
    }

    // An empty name gives the scratch folder with a trailing separator, so callers can append a
    // name to it directly.
    std::string scratch(const std::string& name) const { return (fs::path(dataDir_) / "scratch" / name).string(); }

    // Creates missing parent folders, since an ofstream does not. Binary mode keeps the bytes as
    // given, and the unnamed stream closes at the end of its statement, so the file is complete
    // before the path is returned.
    std::string writeFile(const std::string& name, const std::string& text) const {
        const std::string path = scratch(name);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The same instance serves each test, so a search path or writable path set here changes what
    // later lookups in that test see.
    FileUtils& files = FileUtils::instance();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    writeFile("first/both.txt", "first");
    writeFile("second/both.txt", "second");
    // The explicit length 3 keeps the NUL and the "b" after it; from a plain literal the string
    // would end at "a".
    writeFile("second/only.bin", std::string("a\0b", 3));
    files.setSearchPaths({scratch("first"), scratch("second")});

    EXPECT_EQ(files.getString("both.txt"), "first");
    EXPECT_EQ(files.fullPathForFilename("only.bin"), scratch("second/only.bin"));
    EXPECT_EQ(files.getData("only.bin"), (std::vector<std::uint8_t>{'a', 0, 'b'}));
    // A full path is returned as it is, even with search paths set that hold a file of the same
    // name.
    EXPECT_EQ(files.fullPathForFilename(scratch("first/both.txt")), scratch("first/both.txt"));

    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files.isFileExist("missing.txt"));
    EXPECT_TRUE(files.getData("missing.txt").empty());
    EXPECT_FALSE(files.isFileExist(scratch("first")));  // a folder is not a file
    EXPECT_TRUE(files.isDirectoryExist(scratch("first")));
}

// A relative asset folder (--resources res) is fixed when it is set: the paths found along it
// are whole, so the font catalog, which hands a found path back to getData, still reads fonts.
TEST_F(FileUtilsTest, RelativeSearchPathIsTakenFromTheWorkingDirectoryWhenSet) {
    writeFile("first/only.txt", "found");
    const fs::path before = fs::current_path();
    fs::current_path(scratch(""));
    files.setSearchPaths({"first"});
    const std::string found = files.fullPathForFilename("only.txt");
    // The old working directory returns before the checks, so a result that was still relative
    // would no longer lead to the file.
    fs::current_path(before);
    EXPECT_EQ(found, scratch("first/only.txt"));
    EXPECT_EQ(files.getString(found), "found");

    const fs::path resources(KANA_TEST_RESOURCES);
    fs::current_path(resources.parent_path());
    // Splitting the resource folder into parent and last name gives a relative search path that is
    // right only while the parent is the working directory.
    files.setSearchPaths({resources.filename().string()});
    engine::FontFace* font = engine::fontForFile("Font/Roboto-Bold.ttf");
    fs::current_path(before);
    EXPECT_NE(font, nullptr);
    EXPECT_NE(font, engine::fontForFile(""));  // not the default font in its place
}

TEST_F(FileUtilsTest, UnreadablePropertyListsGiveAnEmptyDictionaryAndOneLogLine) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nullopt: no file
    };
    const Case cases[] = {
        {"missing.plist", std::nullopt},
        {"empty.plist", ""},
        {"garbage.plist", "\x01\x02 not a plist"},
        {"cut.plist", "<plist><dict><key>a</key><integer>1</integer>"},
        {"array.plist", "<plist><array><integer>1</integer></array></plist>"},
        {"text.plist", "<plist><string>dict</string></plist>"},
    };
    for (const Case& c : cases) {
        const std::string path = c.content ? writeFile(c.name, *c.content) : scratch(c.name);
        engine::LogCapture log;
        EXPECT_TRUE(files.getValueMapFromFile(path).empty()) << c.name;
        // Exactly one line for each bad file: a missing file, broken markup and a root that is no
        // dictionary are each reported once, with the file's name.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.contains(c.name)) << log.lines()[0];
    }
}

TEST_F(FileUtilsTest, PropertyListWrittenThenReadByName) {
    const ValueMap dict{{"a", 1}, {"b", "two"}, {"c", ValueMap{{"d", true}}}};
    ASSERT_TRUE(engine::writeDictionaryFile(dict, scratch("state.plist")));
    files.setSearchPaths({scratch("")});
    engine::LogCapture log;
    EXPECT_EQ(Value(files.getValueMapFromFile("state.plist")), Value(dict));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = writeFile("data.txt", "old");
    ASSERT_TRUE(files.writeDataAtomically(path, "new"));
    EXPECT_EQ(files.getString(path), "new");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(FileUtilsTest, FailedAtomicWriteKeepsTheTargetAndSaysSo) {
    // A folder in the way: the rename fails after the temporary file was written.
    const std::string target = scratch("folder");
    // The target holds a folder of its own, because a rename could replace an empty directory on
    // some systems but not one with content.
    fs::create_directories(target + "/inside");
    engine::LogCapture log;
    EXPECT_FALSE(files.writeDataAtomically(target, "bytes"));
    EXPECT_TRUE(fs::is_directory(target + "/inside"));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_EQ(log.lines().size(), 1u);

    // Emptied so that the next count covers the second failure alone, where the parent folder is
    // missing and the temporary file cannot even be opened.
    log.clear();
    EXPECT_FALSE(files.writeDataAtomically(scratch("no/such/dir/file.txt"), "bytes"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedOnFirstUse) {
    const std::string dir = scratch("nested/data/dir");
    files.setWritablePath(dir);
    // Setting the path creates nothing; the folder appears when the path is asked for, with a
    // slash added so that file names can be appended.
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(files.getWritablePath(), dir + "/");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(FileUtilsTest, DefaultWritableDirectoryFollowsXdgRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;  // under the scratch folder
    };
    const std::string root = scratch("");
    const Case cases[] = {
        {root + "xdg", root + "home", "xdg/kana-cards/"},
        {std::nullopt, root + "home", "home/.local/share/kana-cards/"},
        {std::string(""), root + "home", "home/.local/share/kana-cards/"},
        {std::string("relative/dir"), root + "home", "home/.local/share/kana-cards/"},  // ignored, as XDG says
    };
    for (const Case& c : cases) {
        testing_support::ScopedEnv env;
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        // An empty path goes back to the default, which is worked out from the environment set
        // just above. Without this call a folder chosen earlier in the loop could still be in use.
        files.setWritablePath("");
        EXPECT_EQ(files.getWritablePath(), root + c.expected);
        EXPECT_TRUE(fs::is_directory(root + c.expected)) << c.expected;
    }
}

}  // namespace
