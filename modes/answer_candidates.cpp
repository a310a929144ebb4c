#include "modes/answer_candidates.h"

#include <algorithm>

#include "engine/base/random.h"
#include "kana/look_alikes.h"

namespace {

constexpr int kVowels = 5;
constexpr int kOtherRowBase = 100;  // values of kana from other rows: 100 + row * 5 + position
constexpr std::size_t kWrongAnswers = 2;
constexpr std::size_t kCandidates = 3;

// Whether `kana` may stand beside `chosen`: a real kana, and neither its symbol nor its reading
// already shown (ぢ and じ are both read "ji").
bool fits(const KanaRef& kana, const std::vector<KanaRef>& chosen) {
    if (kanaText(kana).empty()) return false;
    for (const KanaRef& other : chosen)
        if (kanaText(other) == kanaText(kana) || readingText(other) == readingText(kana)) return false;
    return true;
}

// The kana that may fill an empty card, best first.
std::vector<KanaRef> fillers(int mode, int row, int right) {
    std::vector<KanaRef> found;
    for (int position = 0; position < kVowels; ++position) found.push_back({mode, row, position});
    for (const KanaRef& alike : lookAlikesOf({mode, row, right})) found.push_back(alike);
    for (int distance = 1; distance < 27; ++distance)
        for (int neighbour : {row - distance, row + distance})
            if (neighbour >= 1 && neighbour <= 27)
                for (int position = 0; position < kVowels; ++position) found.push_back({mode, neighbour, position});
    return found;
}

void takeFirstFitting(const std::vector<KanaRef>& from, std::vector<KanaRef>& chosen, std::size_t wanted) {
    for (const KanaRef& kana : from) {
        if (chosen.size() >= wanted) return;
        if (fits(kana, chosen)) chosen.push_back(kana);
    }
}

}  // namespace

std::vector<int> rowCandidates(int right) {
    std::vector<int> positions{0, 1, 2, 3, 4};
    engine::Random::shuffle(positions);
    const auto firstThree = positions.begin() + kCandidates;
    if (std::find(positions.begin(), firstThree, right) == firstThree) positions[0] = right;
    std::vector<int> chosen(positions.begin(), firstThree);
    engine::Random::shuffle(chosen);
    return chosen;
}

std::vector<KanaRef> filledCandidates(int mode, int row, const std::vector<int>& positions, int right) {
    std::vector<KanaRef> cards;
    for (int position : positions) cards.push_back({mode, row, position});
    const std::vector<KanaRef> spare = fillers(mode, row, right);
    for (KanaRef& card : cards) {
        if (!kanaText(card).empty()) continue;
        std::vector<KanaRef> shown;
        for (const KanaRef& other : cards)
            if (!kanaText(other).empty()) shown.push_back(other);
        for (const KanaRef& kana : spare) {
            if (!fits(kana, shown)) continue;
            card = kana;
            break;
        }
    }
    return cards;
}

int candidateValue(const KanaRef& kana, int levelRow) {
    return kana.row == levelRow ? kana.position : kOtherRowBase + kana.row * kVowels + kana.position;
}

KanaRef kanaOfCandidateValue(int value, int mode, int levelRow) {
    if (value < kOtherRowBase) return {mode, levelRow, value};
    return {mode, (value - kOtherRowBase) / kVowels, (value - kOtherRowBase) % kVowels};
}

std::vector<KanaRef> reviewDistractors(const KanaRef& right, const KanaRecord& record,
                                       const std::vector<KanaRef>& pool) {
    std::vector<KanaRef> chosen{right};
    const std::size_t wanted = 1 + kWrongAnswers;
    std::vector<KanaRef> confused;
    for (const std::string& id : record.confusions) {
        KanaRef kana;
        if (kanaRefOfId(id, kana) && kana.mode == right.mode) confused.push_back(kana);
    }
    takeFirstFitting(confused, chosen, wanted);
    takeFirstFitting(lookAlikesOf(right), chosen, wanted);
    std::vector<KanaRef> rest = pool;
    engine::Random::shuffle(rest);
    takeFirstFitting(rest, chosen, wanted);
    chosen.erase(chosen.begin());
    return chosen;
}
