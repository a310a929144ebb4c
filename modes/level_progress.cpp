#include "modes/level_progress.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/files/key_value_store.h"

namespace {

constexpr int kStarThresholds[] = {30, 80};
constexpr int kFullScore = 100;
constexpr int kUnlockPercent = 80;

std::string formatted(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

std::string scoreKey(int mode, int level) { return formatted("Modo%03d_Level%03d", mode, level); }

std::string maxLevelKey(int mode) { return formatted("nLevelActivoMax_nGameMode%03d", mode); }

int storedScore(int mode, int level) {
    return engine::KeyValueStore::instance().getIntegerForKey(scoreKey(mode, level), 0);
}

int storedMaxLevel(int mode) { return engine::KeyValueStore::instance().getIntegerForKey(maxLevelKey(mode), 0); }

bool starLit(int star, int score) {
    if (star == 0 || star == 1) return score >= kStarThresholds[star];
    return score == kFullScore;
}

int testPercent(int right, int questions) { return questions > 0 ? right * 100 / questions : 0; }

bool unlocksNext(int percent, int level, int storedMax) { return percent >= kUnlockPercent && level >= storedMax; }

// The score and the unlock are one write, so a kill between them cannot keep one without the
// other.
int recordTestResult(int mode, int level, int percent) {
    const int unlocked = unlocksNext(percent, level, storedMaxLevel(mode)) ? level + 1 : 0;
    std::map<std::string, int> values{{scoreKey(mode, level), percent}};
    if (unlocked) values[maxLevelKey(mode)] = unlocked;
    engine::KeyValueStore::instance().setIntegers(values);
    return unlocked;
}
