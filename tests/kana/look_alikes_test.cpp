#include "kana/look_alikes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_test.h"

namespace {

// The kana table comes from the shipped resources.
class LookAlikesTest : public testing_support::EngineTest {};

// The texts of the look-alikes of the kana written `text` in `mode`'s table.
std::vector<std::string> lookAlikeTexts(int mode, const std::string& text) {
    for (const KanaRef& kana : kanaOfRows(mode, 27)) {
        if (kanaText(kana) != text) continue;
        std::vector<std::string> texts;
        for (const KanaRef& alike : lookAlikesOf(kana)) texts.push_back(kanaText(alike));
        return texts;
    }
    ADD_FAILURE() << text << " is not in the table";
    return {};
}

// Each syllabary reads its own groups; a kana in two groups gets the others of both, in the
// groups' order; a group of two or three leaves no empty place among the look-alikes.
TEST_F(LookAlikesTest, AKanaGetsTheOtherMembersOfEveryGroupItStandsIn) {
    struct Case {
        int mode;
        const char* kana;
        std::vector<std::string> alike;
    };
    const Case cases[] = {
        {1, "く", {"へ"}},
        {1, "ん", {"し", "つ", "そ", "ろ"}},
        {2, "ワ", {"ク", "ケ", "タ", "ウ", "フ"}},
        {2, "シ", {"ツ", "ミ", "ン", "ソ"}},
        {2, "ク", {"ケ", "タ", "ワ"}},
        {1, "が", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kana);
        EXPECT_EQ(lookAlikeTexts(c.mode, c.kana), c.alike);
    }
}

}  // namespace
