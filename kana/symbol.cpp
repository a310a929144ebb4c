#include "kana/symbol.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

Symbol* Symbol::pInstance_ = nullptr;

namespace {

constexpr const char* kTableFile = "Juego/SymbolList.plist";
constexpr int kVowels = 5;

std::string rowKey(int row) {
    char key[32];
    std::snprintf(key, sizeof key, "fila%02d", row);
    return key;
}

std::string vowelKey(int vowel) {
    char key[32];
    std::snprintf(key, sizeof key, "vocal%d", vowel);
    return key;
}

const engine::Value* find(const engine::ValueMap& map, const std::string& key) {
    const auto entry = map.find(key);
    return entry == map.end() ? nullptr : &entry->second;
}

// One log line for a table that lacks positions the levels ask for, instead of one per lookup.
void reportGaps(const engine::ValueMap& table) {
    std::string missing;
    int count = 0;
    for (int row = 1; row <= kNumLevels; ++row) {
        const engine::Value* rowEntry = find(table, rowKey(row));
        for (int vowel = 0; vowel < kVowels; ++vowel) {
            if (rowEntry && find(rowEntry->asValueMap(), vowelKey(vowel))) continue;
            if (count++ < 5) missing += (missing.empty() ? "" : " ") + rowKey(row) + "/" + vowelKey(vowel);
        }
    }
    if (count > 0)
        engine::log("Symbol: %s lacks %d kana positions (%s%s); they read as empty", kTableFile, count,
                    missing.c_str(), count > 5 ? " ..." : "");
}

const char* kindKey(int kind) {
    switch (kind) {
    case TS_ROMAJI: return "Romaji";
    case TS_HIRAGANA: return "Hiragana";
    case TS_KATAKANA: return "Katakana";
    default: return nullptr;
    }
}

}  // namespace

Symbol::Symbol() : table_(engine::FileUtils::instance().getValueMapFromFile(kTableFile)) {
    // A missing or malformed file was reported by the reader already.
    if (!table_.empty()) reportGaps(table_);
}

std::string Symbol::getSymbol(int kind, int row, int vowel) {
    if (!pInstance_) pInstance_ = new Symbol();
    const engine::Value* rowEntry = find(pInstance_->table_, rowKey(row));
    if (!rowEntry) return "";
    const engine::Value* kana = find(rowEntry->asValueMap(), vowelKey(vowel));
    const char* key = kindKey(kind);
    if (!kana || !key) return "";
    const engine::Value* text = find(kana->asValueMap(), key);
    return text ? text->asString() : "";
}
