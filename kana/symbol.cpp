#include "kana/symbol.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/base/preloads.h"
#include "engine/files/file_utils.h"

Symbol* Symbol::pInstance_ = nullptr;

namespace {

constexpr const char* kTableFile = "Juego/SymbolList.plist";
constexpr int kVowels = 5;

// "fila01" ... "fila27": every kana of a screen is looked up, so no formatting.
std::string rowKey(int row) { return (row >= 0 && row < 10 ? "fila0" : "fila") + std::to_string(row); }

std::string vowelKey(int vowel) { return "vocal" + std::to_string(vowel); }

// By full path, so that a table read ahead from other search paths is not taken.
engine::Preloads<engine::ValueMap>& preloadedTables() {
    static engine::Preloads<engine::ValueMap> tables;
    return tables;
}

engine::ValueMap readTable() {
    const std::string path = engine::FileUtils::instance().fullPathForFilename(kTableFile);
    std::optional<engine::ValueMap> preloaded;
    if (!path.empty()) preloaded = preloadedTables().take(path);
    return preloaded ? std::move(*preloaded) : engine::FileUtils::instance().getValueMapFromFile(kTableFile);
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

Symbol::Symbol() : table_(readTable()) {
    // A missing or malformed file was reported by the reader already.
    if (!table_.empty()) reportGaps(table_);
}

void Symbol::preload() {
    if (pInstance_) return;
    const std::string path = engine::FileUtils::instance().fullPathForFilename(kTableFile);
    if (!path.empty())
        preloadedTables().start(path, [path] { return engine::FileUtils::instance().getValueMapFromFile(path); });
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
