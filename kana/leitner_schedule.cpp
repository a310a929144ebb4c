#include "kana/leitner_schedule.h"

#include <algorithm>

namespace {

constexpr std::size_t kConfusionsKept = 4;

}  // namespace

long long intervalOfBox(int box) { return box <= 1 ? 0 : kDaySeconds << (std::min(box, kTopBox) - 2); }

KanaRecord afterAnswer(KanaRecord record, const std::vector<std::string>& picked, long long now) {
    const bool rightAtFirstTouch = picked.empty();
    ++record.asked;
    if (rightAtFirstTouch) ++record.right;
    // A kana asked for the first time starts in box 1, so a right answer takes it to box 2.
    record.box = rightAtFirstTouch ? std::min(std::max(record.box, 1) + 1, kTopBox) : 1;
    record.due = now + intervalOfBox(record.box);
    for (const std::string& id : picked) {
        record.confusions.erase(std::remove(record.confusions.begin(), record.confusions.end(), id),
                                record.confusions.end());
        record.confusions.insert(record.confusions.begin(), id);
    }
    if (record.confusions.size() > kConfusionsKept) record.confusions.resize(kConfusionsKept);
    return record;
}

bool isDue(const KanaRecord& record, long long now) {
    if (record.box <= 0) return false;
    return record.due <= now || record.due - now > intervalOfBox(record.box);
}
