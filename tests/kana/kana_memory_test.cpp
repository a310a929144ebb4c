// The kana memory's file: records and test counts read back, a damaged file is set aside.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/files/file_utils.h"
#include "kana/kana_memory.h"
#include "tests/support/engine_test.h"

namespace {

// The tests expect exact counts, such as asked 1 after one answer, so each must start without
// records from another.
class KanaMemoryTest : public testing_support::EngineTest {};

TEST_F(KanaMemoryTest, AnswersAndTestsReadBackPerKanaDirectionAndSyllabary) {
    // The braces hold syllabary, row and vowel, so {1, 6, 1} is stored as "h06_1". The picks read
    // back last first: row 6 comes before row 2.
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
    // The other direction of the same kana was not asked, and a record that does not exist reads
    // as zeros.
    EXPECT_EQ(KanaMemory::recordOf(records, {1, 2, 1}, KD_TO_READING).asked, 0);
    // A first right answer goes straight to box 2, since counting starts from box 1 at the lowest.
    EXPECT_EQ(KanaMemory::recordOf(records, {2, 2, 1}, KD_TO_READING).box, 2);
    EXPECT_EQ(KanaMemory::testsTaken(1), 0);
    EXPECT_EQ(KanaMemory::testsTaken(2), 1);
}

TEST_F(KanaMemoryTest, ADamagedFileIsSetAsideAndTheMemoryStartsAfresh) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = KanaMemory::filePath();
    // The text breaks off inside a key, so it cannot be parsed as a property list.
    ASSERT_TRUE(files.writeDataAtomically(path, "<plist><dict><key>h01_0:r"));
    // Reading alone is enough to set the file aside; the copy is checked before anything is
    // written.
    EXPECT_TRUE(KanaMemory::all().empty());
    EXPECT_EQ(files.getString(path + ".damaged"), "<plist><dict><key>h01_0:r");
    KanaMemory::recordAnswer({1, 1, 0}, KD_TO_READING, {}, 5);
    EXPECT_EQ(KanaMemory::recordOf(KanaMemory::all(), {1, 1, 0}, KD_TO_READING).asked, 1);
    // The new answer went to a fresh file and left the damaged copy as it was.
    EXPECT_EQ(files.getString(path + ".damaged"), "<plist><dict><key>h01_0:r");
}

// Numbers no answers could have made (an edited or damaged file) read as the nearest the
// schedule knows, and answering or counting on from them works: at the largest int, counting
// on was undefined.
TEST_F(KanaMemoryTest, OutOfRangeNumbersReadInRangeAndCountOn) {
    // The strings go into the file as they are; the int fields are what must be read from it.
    // Counts are held between 0 and 1000000000 and the box between 0 and kTopBox. Right can't
    // exceed asked, so 9 right of 2 asked reads as 2.
    const struct Case {
        const char* name;
        const char* asked;
        const char* right;
        const char* box;
        const char* tests;
        int readAsked, readRight, readBox, readTests;
    } cases[] = {
        {"largest int", "2147483647", "2147483647", "2147483647", "2147483647", 1000000000, 1000000000, kTopBox,
         1000000000},
        {"negative", "-5", "-1", "-3", "-7", 0, 0, 0, 0},
        {"more right than asked", "2", "9", "3", "1", 2, 2, 3, 1},
    };
    engine::FileUtils& files = engine::FileUtils::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One record is stored under both directions of the same kana, ":r" for the reading and
        // ":k" for the kana, so a right answer and a miss can each start from the same numbers.
        const std::string record = std::string("<dict><key>asked</key><integer>") + c.asked +
                                   "</integer><key>right</key><integer>" + c.right +
                                   "</integer><key>box</key><integer>" + c.box + "</integer></dict>";
        ASSERT_TRUE(files.writeDataAtomically(KanaMemory::filePath(),
                                              "<plist><dict><key>h01_0:r</key>" + record + "<key>h01_0:k</key>" +
                                                  record + "<key>TestsTaken_1</key><integer>" + c.tests +
                                                  "</integer></dict></plist>"));
        const KanaRecord read = KanaMemory::recordOf(KanaMemory::all(), {1, 1, 0}, KD_TO_READING);
        EXPECT_EQ(read.asked, c.readAsked);
        EXPECT_EQ(read.right, c.readRight);
        EXPECT_EQ(read.box, c.readBox);
        EXPECT_EQ(KanaMemory::testsTaken(1), c.readTests);
        KanaMemory::recordAnswer({1, 1, 0}, KD_TO_READING, {}, 5);
        KanaMemory::recordAnswer({1, 1, 0}, KD_TO_KANA, {{1, 1, 1}}, 5);
        KanaMemory::countTest(1);
        const KanaMemory::Records records = KanaMemory::all();
        const KanaRecord right = KanaMemory::recordOf(records, {1, 1, 0}, KD_TO_READING);
        // At the ceiling one more answer changes nothing; from 0 it gives 1, from 2 it gives 3.
        EXPECT_EQ(right.asked, std::min(c.readAsked + 1, 1000000000));
        // A box read as 0 is first raised to 1, so a right answer leads to box 2; the top box
        // stays where it is.
        EXPECT_EQ(right.box, std::min(std::max(c.readBox, 1) + 1, kTopBox));
        // A miss leads to box 1 from whichever box the file gave, the top one and 0 included.
        EXPECT_EQ(KanaMemory::recordOf(records, {1, 1, 0}, KD_TO_KANA).box, 1);
        EXPECT_EQ(KanaMemory::testsTaken(1), std::min(c.readTests + 1, 1000000000));
    }
}

}  // namespace
