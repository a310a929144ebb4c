#pragma once
// One kana of the table in one syllabary, and the two directions in which it is asked.
#include <string>
#include <vector>

struct KanaRef {
    int mode = 1;      // 1 Hiragana, 2 Katakana (like nGameMode)
    int row = 1;       // 1 to 27
    int position = 0;  // vowel position 0 to 4
    bool operator==(const KanaRef& o) const { return mode == o.mode && row == o.row && position == o.position; }
    bool operator!=(const KanaRef& o) const { return !(*this == o); }
};

enum KanaDirection { KD_TO_READING = 0, KD_TO_KANA = 1 };  // kana shown / reading shown

// "h01_0" for Hiragana row 1 position 0, "k..." for Katakana; kanaRefOfId reads it back
// (false for any other text).
std::string kanaId(const KanaRef& kana);
bool kanaRefOfId(const std::string& id, KanaRef& kana);

std::string kanaText(const KanaRef& kana);     // the symbol; "" for an empty position
std::string readingText(const KanaRef& kana);  // the romaji
// The text shown on a card: the reading when `reading`, else the symbol.
std::string faceText(const KanaRef& kana, bool reading);

// Every kana of `mode` in rows 1 to `lastRow`, in table order (gojūon, then dakuten, then yōon).
std::vector<KanaRef> kanaOfRows(int mode, int lastRow);
