// The kana memory's file: any content gives records that every reader of them copes with, and
// an answer and a test recorded afterwards read back.
#include <cstdlib>

#include "kana/kana_knowledge.h"
#include "kana/kana_memory.h"
#include "modes/answer_candidates.h"
#include "modes/review_plan.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("kana_memory.plist", data, size);
    const KanaRef kana{1, 2, 1}, picked{1, 3, 0};
    const KanaMemory::Records records = KanaMemory::all();
    knowledgeOf(records, kana);
    dueQuestions(records, 1000);
    reviewDistractors(kana, KanaMemory::recordOf(records, kana, KD_TO_KANA), kanaOfRows(1, 27));
    // Taken before the count below, to compare with afterwards. Counts stop at a ceiling, so a
    // full one may stay equal but must not fall.
    const int tests = KanaMemory::testsTaken(1);
    // A list of wrong picks records a miss; the empty list on the next line records a right
    // answer.
    KanaMemory::recordAnswer(kana, KD_TO_KANA, {picked}, 1000);
    KanaMemory::recordAnswer(kana, KD_TO_READING, {}, 1000);
    KanaMemory::countTest(1);
    const KanaMemory::Records later = KanaMemory::all();
    const KanaRecord missed = KanaMemory::recordOf(later, kana, KD_TO_KANA);
    const KanaRecord right = KanaMemory::recordOf(later, kana, KD_TO_READING);
    // The file may already hold answers for this kana, so asked and right have only lower bounds.
    // The miss is exact: box 1, due at the time given, the pick first among the confusions.
    if (missed.asked < 1 || missed.box != 1 || missed.due != 1000 || missed.confusions.empty() ||
        missed.confusions.front() != kanaId(picked) || right.right < 1 || right.box < 2 || right.box > kTopBox)
        std::abort();
    if (KanaMemory::testsTaken(1) < 1 || KanaMemory::testsTaken(1) < tests) std::abort();
    return 0;
}
