#include "modes/review_plan.h"

#include <algorithm>

#include "modes/level_progress.h"

std::vector<KanaRef> unlockedKana(int mode) { return kanaOfRows(mode, std::max(storedMaxLevel(mode), 1)); }

std::vector<ReviewQuestion> dueQuestions(const KanaMemory::Records& records, long long now) {
    struct Due {
        ReviewQuestion question;
        KanaRecord record;
    };
    std::vector<Due> due;
    for (int mode : {1, 2})
        for (const KanaRef& kana : unlockedKana(mode))
            for (KanaDirection direction : {KD_TO_READING, KD_TO_KANA}) {
                const KanaRecord record = KanaMemory::recordOf(records, kana, direction);
                if (isDue(record, now)) due.push_back({{kana, direction}, record});
            }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        const int missesA = a.record.asked - a.record.right, missesB = b.record.asked - b.record.right;
        if (missesA != missesB) return missesA > missesB;
        return a.record.due < b.record.due;
    });
    std::vector<ReviewQuestion> questions;
    for (const Due& entry : due) questions.push_back(entry.question);
    return questions;
}
