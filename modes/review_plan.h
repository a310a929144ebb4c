#pragma once
// Which kana a review round asks: the due ones of every unlocked level of both syllabaries,
// the most missed first.
#include <vector>

#include "kana/kana_memory.h"
#include "kana/kana_ref.h"

struct ReviewQuestion {
    KanaRef kana;
    KanaDirection direction = KD_TO_READING;
};

constexpr std::size_t kReviewSize = 10;

// The kana of the unlocked levels of `mode` (level 1 at least, as the level list opens it).
std::vector<KanaRef> unlockedKana(int mode);

// Every due question, the most missed first (then the longest due, then table order).
std::vector<ReviewQuestion> dueQuestions(const KanaMemory::Records& records, long long now);
