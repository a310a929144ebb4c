#include "kana/kana_ref.h"

#include <cstdio>

#include "kana/symbol.h"

namespace {

constexpr int kVowels = 5;

int kindOf(int mode) { return mode == 2 ? TS_KATAKANA : TS_HIRAGANA; }

}  // namespace

std::string kanaId(const KanaRef& kana) {
    char id[16];
    std::snprintf(id, sizeof id, "%c%02d_%d", kana.mode == 2 ? 'k' : 'h', kana.row, kana.position);
    return id;
}

bool kanaRefOfId(const std::string& id, KanaRef& kana) {
    char letter = 0;
    int row = 0, position = 0, length = 0;
    if (std::sscanf(id.c_str(), "%c%2d_%1d%n", &letter, &row, &position, &length) != 3) return false;
    if (static_cast<std::size_t>(length) != id.size() || (letter != 'h' && letter != 'k')) return false;
    if (row < 1 || row > 27 || position < 0 || position >= kVowels) return false;
    kana = {letter == 'k' ? 2 : 1, row, position};
    return true;
}

std::string kanaText(const KanaRef& kana) { return Symbol::getSymbol(kindOf(kana.mode), kana.row, kana.position); }

std::string readingText(const KanaRef& kana) { return Symbol::getSymbol(TS_ROMAJI, kana.row, kana.position); }

std::string faceText(const KanaRef& kana, bool reading) { return reading ? readingText(kana) : kanaText(kana); }

std::vector<KanaRef> kanaOfRows(int mode, int lastRow) {
    std::vector<KanaRef> found;
    for (int row = 1; row <= lastRow && row <= 27; ++row)
        for (int position = 0; position < kVowels; ++position)
            if (!kanaText({mode, row, position}).empty()) found.push_back({mode, row, position});
    return found;
}
