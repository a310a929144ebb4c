#include "kana/look_alikes.h"

#include <array>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Groups of kana that look alike; a kana may stand in several groups. A group's unused places
// stay empty. Constant data: nothing is built when the program starts.
using Group = std::array<std::string_view, 4>;
constexpr Group kHiraganaGroups[] = {
    {"あ", "お", "め", "ぬ"}, {"い", "り", "こ"}, {"う", "ら", "つ"}, {"き", "さ", "ち"}, {"し", "つ", "ん"},
    {"は", "ほ", "ま", "け"}, {"ね", "れ", "わ"}, {"る", "ろ", "そ"}, {"ん", "そ", "ろ"}, {"を", "お", "あ"},
    {"た", "な", "に"},       {"く", "へ"},       {"ゆ", "よ"},       {"や", "か"},       {"も", "し"},
};
constexpr Group kKatakanaGroups[] = {
    {"シ", "ツ", "ミ"}, {"ソ", "ン", "リ"}, {"ク", "ケ", "タ", "ワ"}, {"ウ", "ワ", "フ"}, {"ス", "ヌ", "ヲ"},
    {"コ", "ユ", "ロ"}, {"チ", "テ", "ナ"}, {"ル", "レ"},             {"ア", "マ", "ヤ"}, {"ヲ", "ヨ", "フ"},
    {"ン", "ソ", "シ"}, {"ノ", "メ", "ヌ"}, {"エ", "ユ"},             {"セ", "ヤ"},       {"モ", "キ"},
};

// One syllabary's groups (the two lists differ in length).
struct GroupList {
    const Group* first;
    const Group* last;
    const Group* begin() const { return first; }
    const Group* end() const { return last; }
};

GroupList groupsOf(int mode) {
    if (mode == 2) return {std::begin(kKatakanaGroups), std::end(kKatakanaGroups)};
    return {std::begin(kHiraganaGroups), std::end(kHiraganaGroups)};
}

}  // namespace

std::vector<KanaRef> lookAlikesOf(const KanaRef& kana) {
    const std::string text = kanaText(kana);
    const std::vector<KanaRef> table = kanaOfRows(kana.mode, 27);
    std::vector<KanaRef> alike;
    for (const Group& group : groupsOf(kana.mode)) {
        bool holds = false;
        for (std::string_view member : group) holds = holds || member == text;
        if (!holds) continue;
        for (std::string_view member : group) {
            if (member.empty() || member == text) continue;
            for (const KanaRef& other : table)
                if (kanaText(other) == member) alike.push_back(other);
        }
    }
    return alike;
}
