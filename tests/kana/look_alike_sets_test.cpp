#include "kana/look_alike_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/log.h"
#include "tests/support/engine_test.h"

namespace {

class LookAlikeSetsTest : public testing_support::EngineTest {};

struct SetCase {
    const char* text;
    std::vector<std::vector<std::string>> sets;  // the kana of each set kept
    std::size_t logLines;
};

std::vector<std::vector<std::string>> textsOf(const std::vector<LookAlikeSet>& sets) {
    std::vector<std::vector<std::string>> texts;
    for (const LookAlikeSet& set : sets) {
        texts.emplace_back();
        for (const KanaRef& kana : set) texts.back().push_back(kanaText(kana));
    }
    return texts;
}

TEST_F(LookAlikeSetsTest, LinesBecomeSetsAndBadLinesAreLeftOutWithALogLine) {
    const SetCase cases[] = {
        {"シ ツ\nわ ね れ\n", {{"シ", "ツ"}, {"わ", "ね", "れ"}}, 0},
        {"# a note\n\nぬ  め\r\n", {{"ぬ", "め"}}, 0},
        {"シ x\nる ろ\n", {{"る", "ろ"}}, 1},      // no such kana
        {"シ し\nは ほ", {{"は", "ほ"}}, 1},       // two syllabaries in one set
        {"あ\n", {}, 0},                           // a single kana is no set
        {"", {}, 0},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        EXPECT_EQ(textsOf(parseLookAlikeSets(c.text)), c.sets);
        EXPECT_EQ(log.lines().size(), c.logLines);
    }
}

// The shipped file: every line a set the drill can ask, the sets the drill is known by among them.
TEST_F(LookAlikeSetsTest, TheShippedSetsAllLoad) {
    engine::LogCapture log;
    const std::vector<std::vector<std::string>> sets = textsOf(loadLookAlikeSets());
    EXPECT_TRUE(log.lines().empty());
    const std::vector<std::vector<std::string>> named = {
        {"シ", "ツ"}, {"ソ", "ン"}, {"ぬ", "め"}, {"わ", "ね", "れ"}, {"る", "ろ"}, {"さ", "ち"},
        {"き", "さ"}, {"は", "ほ"}, {"あ", "お"}, {"い", "り"}, {"ク", "ケ", "タ"}, {"コ", "ユ"},
        {"ウ", "ワ", "フ"}, {"チ", "テ"}, {"ス", "ヌ"}, {"メ", "ナ"}};
    for (const auto& set : named) EXPECT_NE(std::find(sets.begin(), sets.end(), set), sets.end()) << set[0];
}

}  // namespace
