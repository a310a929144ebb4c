// Small named values in property-list files of the writable directory.
#include <filesystem>

#include "base/state_files.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "tests/support/engine_test.h"

namespace {

class StateFilesTest : public testing_support::EngineTest {
protected:
    // Repeats the naming rule of the state files, name plus ".plist" in the writable directory, so
    // that tests can inspect or prepare the file behind readState and writeState.
    std::string path(const std::string& state) { return engine::FileUtils::instance().getWritablePath() + state + ".plist"; }
};

TEST_F(StateFilesTest, ANeverWrittenStateReadsAsMissing) {
    EXPECT_EQ(readState("progress", "a"), "-1");
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(path("progress")));
}

TEST_F(StateFilesTest, KeysOfOneStateLiveSideBySideInOneFile) {
    writeState("progress", "a", "1");
    writeState("progress", "b", "2");
    EXPECT_EQ(readState("progress", "a"), "1");
    EXPECT_EQ(readState("progress", "b"), "2");
    EXPECT_EQ(readState("progress", "c"), "-1");
    // Reads the file without readState, to show that the second write merged its key into the same
    // dictionary.
    const engine::ValueMap file = engine::FileUtils::instance().getValueMapFromFile(path("progress"));
    EXPECT_EQ(file.size(), 2u);
}

TEST_F(StateFilesTest, ASecondWriteOfAKeyReplacesTheFirst) {
    writeState("progress", "a", "1");
    writeState("progress", "a", "2");
    EXPECT_EQ(readState("progress", "a"), "2");
    EXPECT_EQ(engine::FileUtils::instance().getValueMapFromFile(path("progress")).size(), 1u);
}

TEST_F(StateFilesTest, AStoredMinusOneLooksMissing) {
    // "-1" is also the answer for a missing key, so a caller cannot tell the two apart and should
    // not store it as a real value.
    writeState("progress", "a", "-1");
    EXPECT_EQ(readState("progress", "a"), readState("progress", "never"));
}

TEST_F(StateFilesTest, AFailedWriteLeavesTheOldFileWhole) {
    writeState("progress", "a", "1");
    // The new content cannot be written beside the file, so it must not replace it.
    std::filesystem::create_directory(path("progress") + ".tmp");
    writeState("progress", "a", "2");
    EXPECT_EQ(readState("progress", "a"), "1");
    // With the directory out of the way the same write succeeds, so one failure does not block
    // later ones.
    std::filesystem::remove(path("progress") + ".tmp");
    writeState("progress", "a", "2");
    EXPECT_EQ(readState("progress", "a"), "2");
}

TEST_F(StateFilesTest, ADamagedFileReadsAsMissingAndIsKeptAsideOnTheNextWrite) {
    const std::string file = path("progress");
    ASSERT_TRUE(engine::FileUtils::instance().writeDataAtomically(file, "<plist><dict><key>a"));
    // Starts after the damaged file is in place, so the single line counted comes from the read.
    engine::LogCapture log;
    EXPECT_EQ(readState("progress", "a"), "-1");
    EXPECT_EQ(log.lines().size(), 1u);
    writeState("progress", "b", "2");
    EXPECT_EQ(readState("progress", "b"), "2");
    // The unreadable bytes are moved aside unchanged before the new file takes the name, so they
    // can still be examined.
    EXPECT_EQ(engine::FileUtils::instance().getString(file + ".damaged"), "<plist><dict><key>a");
}

TEST_F(StateFilesTest, AStateNameCannotLeaveTheWritableDirectory) {
    // Names with a separator, the empty name and ".." are all refused: the write is dropped, and
    // the read answers as for a missing state.
    for (const char* name : {"../escape", "sub/name", "", ".."}) {
        SCOPED_TRACE(name);
        writeState(name, "a", "1");
        EXPECT_EQ(readState(name, "a"), "-1");
    }
    // Looks where "../escape" would have landed, one level above the writable directory.
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(engine::FileUtils::instance().getWritablePath() +
                                                           "../escape.plist"));
}

}  // namespace
