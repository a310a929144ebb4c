#pragma once
// The kana behind the answer cards of the level test and of the review round.
#include <vector>

#include "kana/kana_memory.h"
#include "kana/kana_ref.h"

// Three different vowel positions in card order, `right` among them; empty positions of a short
// row may be among the others (the caller fills them with filledCandidates).
std::vector<int> rowCandidates(int right);

// The level test's cards for the row's `positions` (the test's own three candidates, some of
// which may be empty positions of a short row), with every empty one filled: first with the
// row's other kana, then with look-alikes of `right`, then with kana of the neighbouring rows
// of the same syllabary. No two cards show the same kana or the same reading. A row whose
// candidates are all kana keeps them as they are.
std::vector<KanaRef> filledCandidates(int mode, int row, const std::vector<int>& positions, int right);

// A card's value: the vowel position for a kana of the level's row (as the test has always
// judged it), a value no position takes for a kana of another row.
int candidateValue(const KanaRef& kana, int levelRow);
KanaRef kanaOfCandidateValue(int value, int mode, int levelRow);

// Two wrong answers for a review question on `right`: kana picked instead of it before, else its
// look-alikes, else kana of `pool` (the same syllabary), each showing another kana and reading.
std::vector<KanaRef> reviewDistractors(const KanaRef& right, const KanaRecord& record,
                                       const std::vector<KanaRef>& pool);
