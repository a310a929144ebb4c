#pragma once
// The progress kept in the key-value store, per syllabary: the last test result of every level
// and the highest unlocked level. The level list reads it; the end of a test writes it.
#include <string>

// "Modo%03d_Level%03d": the percentage of the last completed test of `level` in `mode`.
std::string scoreKey(int mode, int level);
// "nLevelActivoMax_nGameMode%03d": the highest unlocked level of `mode`.
std::string maxLevelKey(int mode);

int storedScore(int mode, int level);  // 0 when absent
int storedMaxLevel(int mode);          // 0 when absent

// Star 0, 1 or 2 of a level whose stored score is `score` is lit (30, 80 and 100 points).
bool starLit(int star, int score);
// Right answers as a whole percentage of `questions`, cut towards zero; 0 for no questions.
int testPercent(int right, int questions);
// Passing `level` with `percent` unlocks the next one: 80 or more on the highest unlocked level
// (`storedMax`, 0 when absent) or above it.
bool unlocksNext(int percent, int level, int storedMax);

// Stores a completed test: the score always, the next level when it unlocks one. Returns the
// unlocked level, or 0 when none. Both values are on disk when it returns.
int recordTestResult(int mode, int level, int percent);
