/*
 * Runs results through the high score table and checks both what is shown and what is stored.
 * Inserting a result writes it to "score" + name + ".plist" in the writable directory and adds the
 * rows as labels to the given parent; the best record is read back from that same file. The tests
 * clear the scene between insertions but keep the file, so the entries add up while the labels
 * show one call only.
 */
#include "scoring/high_scores_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"

using engine::Label;
using engine::Vec2;

namespace {

// The row labels are the parent's own Label children, in the order they were added.
std::vector<std::string> rowTexts(engine::Node* parent) {
    // The expected lists never contain "Best", so the title must not become a direct Label child
    // of the parent, or it would be counted as a row.
    std::vector<std::string> rows;
    for (engine::Node* child : parent->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) rows.push_back(label->getString());
    }
    return rows;
}

}  // namespace

class HighScoresTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }
    // Clears the old rows first, so rowTexts sees only those of this call; the file
    // "scoreabc.plist" keeps the entries of earlier calls.
    void record(float result, bool ascending, int rows = 5) {
        scene_->removeAllChildren();
        HighScoresLayer::insertar(scene_, "abc", result, ascending, "%.1f", "Best", "Font/Roboto-Bold.ttf",
                                  rows, engine::Color3B::WHITE, Vec2(375, 900));
    }
    engine::Scene* scene_ = nullptr;
};

TEST_F(HighScoresTest, KeepsDistinctResultsSortedEitherWay) {
    record(30, true);
    record(12.5f, true);
    record(12.5f, true);  // equal results share one entry
    record(45, true);
    EXPECT_EQ(rowTexts(scene_), (std::vector<std::string>{"12.5", "30.0", "45.0"}));
    // 45 is already stored, so this adds no entry and only turns the order round: the direction
    // belongs to the call and not to the file.
    record(45, false);
    EXPECT_EQ(rowTexts(scene_), (std::vector<std::string>{"45.0", "30.0", "12.5"}));
    // The row limit cuts the display alone: two rows are shown, yet the file checked below still
    // has all three entries.
    record(30, false, 2);
    EXPECT_EQ(rowTexts(scene_), (std::vector<std::string>{"45.0", "30.0"}));

    const engine::ValueMap file =
        engine::FileUtils::instance().getValueMapFromFile(dataDir_ + "scoreabc.plist");
    EXPECT_EQ(file.size(), 3u);
    EXPECT_EQ(file.at("12.5").asString(), "12.5");
    // Keys are the number in its short form, "30" and not "30.0", so the "%.1f" of the rows has no
    // influence on the file.
    EXPECT_EQ(file.count("30"), 1u);
}

// A table name is part of a file name of the writable directory: one that would lead out of it
// writes nothing and holds no record, and the result alone is shown.
TEST_F(HighScoresTest, ATableNameCannotLeaveTheWritableDirectory) {
    namespace fs = std::filesystem;
    const fs::path data(dataDir_);
    // dataDir_ ends in a separator, so the first parent_path only drops that and the second goes
    // up one directory. The name "X/../../escape" would lead there: into scoreX, up to the data
    // directory, then up once more.
    const fs::path outside = data.parent_path().parent_path() / "escape.plist";
    fs::create_directories(data / "scoreX");  // so that the path would resolve
    for (const char* name : {"X/../../escape", "/../escape"}) {
        SCOPED_TRACE(name);
        scene_->removeAllChildren();
        HighScoresLayer::insertar(scene_, name, 7, true, "%.1f", "Best", "Font/Roboto-Bold.ttf", 5,
                                  engine::Color3B::WHITE, Vec2(375, 900));
        EXPECT_EQ(rowTexts(scene_), (std::vector<std::string>{"7.0"}));
        EXPECT_EQ(HighScoresLayer::getMaxRecord(name, true), 0.0f);
        EXPECT_FALSE(fs::exists(outside));
    }
    // Nothing may have been written inside the directory made for the test either.
    EXPECT_TRUE(fs::is_empty(data / "scoreX"));
}

// The flag tells which end is best: ascending takes the smallest, 12.5, descending the largest. A
// table without a file gives 0. The value 1234570 has to survive being stored as text and read
// back to within 1.
TEST_F(HighScoresTest, BestRecordOfEachOrder) {
    EXPECT_EQ(HighScoresLayer::getMaxRecord("never", true), 0.0f);
    record(30, true);
    record(1.23457e6f, true);
    record(12.5f, true);
    EXPECT_FLOAT_EQ(HighScoresLayer::getMaxRecord("abc", true), 12.5f);
    EXPECT_NEAR(HighScoresLayer::getMaxRecord("abc", false), 1.23457e6f, 1);
}

// A format is used only if it holds exactly one conversion that takes a double; "%%" and plain
// text around it are allowed. The others would make printf read an argument of the wrong type
// ("%s", "%d"), or one that was not passed ("%f %f", and "%*f" for its width), which is undefined
// behaviour. Those rows come out as "%g" writes 12.5.
TEST_F(HighScoresTest, ARowFormatThatIsNotOneRealConversionFallsBackToG) {
    struct Case {
        const char* format;
        const char* row;
    };
    const Case cases[] = {
        {"%.1f%%", "12.5%"}, {"time %6.2lf s", "time  12.50 s"}, {"%s", "12.5"},
        {"%d", "12.5"},      {"%f %f", "12.5"},                  {"no number", "12.5"},
        {"%*f", "12.5"},     {"%", "12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        scene_->removeAllChildren();
        HighScoresLayer::insertar(scene_, "formats", 12.5f, true, c.format, "Best", "Font/Roboto-Bold.ttf",
                                  1, engine::Color3B::WHITE, Vec2(375, 900));
        EXPECT_EQ(rowTexts(scene_), (std::vector<std::string>{c.row}));
    }
}

// The file breaks off inside its first key. Reading gives 0, as for an empty table, and once a new
// result is recorded the old bytes are found unchanged in "scoreabc.plist.damaged", while the
// table starts again with 12.5 alone.
TEST_F(HighScoresTest, ADamagedScoreFileIsKeptAsideInsteadOfOverwritten) {
    const std::string file = dataDir_ + "scoreabc.plist";
    ASSERT_TRUE(engine::FileUtils::instance().writeDataAtomically(file, "<plist><dict><key>30"));
    EXPECT_EQ(HighScoresLayer::getMaxRecord("abc", true), 0.0f);
    record(12.5f, true);
    EXPECT_EQ(rowTexts(scene_), (std::vector<std::string>{"12.5"}));
    EXPECT_EQ(engine::FileUtils::instance().getString(file + ".damaged"), "<plist><dict><key>30");
    EXPECT_FLOAT_EQ(HighScoresLayer::getMaxRecord("abc", true), 12.5f);
}

// NaN compares false with everything, which breaks the strict weak ordering a sort relies on, so
// such entries have to go before sorting. The 30 numbers also tell numeric order from text order:
// as text, "10" would come before "2".
TEST_F(HighScoresTest, EntriesThatAreNotNumbersAreLeftOutOfTheOrder) {
    engine::ValueMap entries;
    for (int i = 1; i <= 30; ++i) entries[std::to_string(i)] = std::to_string(i);
    for (int i = 0; i < 10; ++i) entries["nan" + std::to_string(i)] = "nan";
    ASSERT_TRUE(engine::writeDictionaryFile(entries, dataDir_ + "scoreabc.plist"));
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(HighScoresLayer::getMaxRecord("abc", true), 1);
    EXPECT_TRUE(log.contains("10 entries that are not numbers left out"));
    EXPECT_FLOAT_EQ(HighScoresLayer::getMaxRecord("abc", false), 30);
    // A result that is itself NaN gets no row: the three rows are filled by stored numbers.
    record(std::nanf(""), true, 3);
    EXPECT_EQ(rowTexts(scene_), (std::vector<std::string>{"1.0", "2.0", "3.0"}));
}
