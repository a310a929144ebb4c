// The kana memory's file: records and test counts read back, a damaged file is set aside.
#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "kana/kana_memory.h"
#include "tests/support/engine_test.h"

namespace {

class KanaMemoryTest : public testing_support::EngineTest {};

TEST_F(KanaMemoryTest, AnswersAndTestsReadBackPerKanaDirectionAndSyllabary) {
    KanaMemory::recordAnswer({1, 2, 1}, KD_TO_KANA, {{1, 2, 3}, {1, 6, 1}}, 1000);
    KanaMemory::recordAnswer({2, 2, 1}, KD_TO_READING, {}, 1000);
    KanaMemory::countTest(2);
    const KanaMemory::Records records = KanaMemory::all();
    const KanaRecord missed = KanaMemory::recordOf(records, {1, 2, 1}, KD_TO_KANA);
    EXPECT_EQ(missed.asked, 1);
    EXPECT_EQ(missed.right, 0);
    EXPECT_EQ(missed.box, 1);
    EXPECT_EQ(missed.due, 1000);
    EXPECT_EQ(missed.confusions, (std::vector<std::string>{"h06_1", "h02_3"}));
    EXPECT_EQ(KanaMemory::recordOf(records, {1, 2, 1}, KD_TO_READING).asked, 0);
    EXPECT_EQ(KanaMemory::recordOf(records, {2, 2, 1}, KD_TO_READING).box, 2);
    EXPECT_EQ(KanaMemory::testsTaken(1), 0);
    EXPECT_EQ(KanaMemory::testsTaken(2), 1);
}

TEST_F(KanaMemoryTest, ADamagedFileIsSetAsideAndTheMemoryStartsAfresh) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = KanaMemory::filePath();
    ASSERT_TRUE(files.writeDataAtomically(path, "<plist><dict><key>h01_0:r"));
    EXPECT_TRUE(KanaMemory::all().empty());
    EXPECT_EQ(files.getString(path + ".damaged"), "<plist><dict><key>h01_0:r");
    KanaMemory::recordAnswer({1, 1, 0}, KD_TO_READING, {}, 5);
    EXPECT_EQ(KanaMemory::recordOf(KanaMemory::all(), {1, 1, 0}, KD_TO_READING).asked, 1);
    EXPECT_EQ(files.getString(path + ".damaged"), "<plist><dict><key>h01_0:r");
}

}  // namespace
