#include "kana/look_alike_sets.h"

#include <sstream>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace {

const char* const kSetsFile = "Data/look_alike_sets.txt";
constexpr int kRows = 27;
constexpr std::size_t kSmallestSet = 2;

bool findKana(const std::string& text, KanaRef& found) {
    for (int mode : {1, 2})
        for (const KanaRef& kana : kanaOfRows(mode, kRows))
            if (kanaText(kana) == text) {
                found = kana;
                return true;
            }
    return false;
}

// One line's set; empty when the line is no set the drill can ask.
LookAlikeSet parseLine(const std::string& line) {
    std::istringstream words(line);
    LookAlikeSet set;
    for (std::string word; words >> word;) {
        KanaRef kana;
        if (!findKana(word, kana) || (!set.empty() && kana.mode != set.front().mode)) {
            engine::log("look-alikes: set \"%s\" left out (\"%s\")", line.c_str(), word.c_str());
            return {};
        }
        set.push_back(kana);
    }
    if (set.size() < kSmallestSet) return {};
    return set;
}

}  // namespace

std::vector<LookAlikeSet> parseLookAlikeSets(const std::string& text) {
    std::vector<LookAlikeSet> sets;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        LookAlikeSet set = parseLine(line);
        if (!set.empty()) sets.push_back(set);
    }
    return sets;
}

std::vector<LookAlikeSet> loadLookAlikeSets() {
    const std::string text = engine::FileUtils::instance().getString(kSetsFile);
    if (text.empty()) engine::log("look-alikes: \"%s\" missing or empty; no sets", kSetsFile);
    return parseLookAlikeSets(text);
}
