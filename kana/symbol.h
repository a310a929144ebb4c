#pragma once
// The kana table ("Juego/SymbolList.plist"), loaded on first use, or read ahead on a worker.
#include <string>

#include "engine/base/value.h"

// Number of levels per syllabary (one per row of the kana table).
constexpr int kNumLevels = 27;

enum tipoSimbol { TS_ROMAJI = 0, TS_HIRAGANA = 1, TS_KATAKANA = 2 };

class Symbol {
public:
    // "" when the position has no kana (or the table lacks it).
    static std::string getSymbol(int kind, int row, int vowel);
    // Starts reading the table on a worker, for the first lookup to take.
    static void preload();
    static Symbol* pInstance_;

private:
    Symbol();
    engine::ValueMap table_;
};
