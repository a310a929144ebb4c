#pragma once
// The result panel's line on the level list: whether the test unlocked the next level.
#include <string>

// `unlocked`: the level this test unlocked, or 0. `highestUnlocked`: the highest unlocked level
// afterwards. The last level has no next one and gets no line ("").
std::string unlockLine(int level, int unlocked, int highestUnlocked, int levels);
