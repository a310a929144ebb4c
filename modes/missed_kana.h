#pragma once
// The kana missed in the running test or review round, and the result panel's account of them:
// how many of how many were right ("8 / 10") and each missed kana beside its reading.
#include <vector>

#include "kana/kana_ref.h"

namespace engine {
class Node;
}

extern std::vector<KanaRef> vFallos;  // each missed kana once, in the order missed

void addMissedKana(const KanaRef& kana);

// Adds to `panel` (the result panel, whose size is the screen) the "right / asked" line and, when
// any were missed, the list of missed kana with their readings (five a line), centred
// `listRise` above the panel's centre.
void addMissesToPanel(engine::Node* panel, int right, int asked, float listRise);
