#pragma once
// How well a kana is known, from its two directions' records: not yet seen (never asked),
// weak (its last answer in some direction was a miss), learning, known (box 4 or higher in
// every direction asked: right at least three times in a row).
#include "kana/kana_memory.h"

enum KanaKnowledge { KK_NOT_SEEN = 0, KK_WEAK = 1, KK_LEARNING = 2, KK_KNOWN = 3 };

KanaKnowledge knowledgeOf(const KanaMemory::Records& records, const KanaRef& kana);
const char* knowledgeName(KanaKnowledge knowledge);  // "not_seen", "weak", "learning", "known"
