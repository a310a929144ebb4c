#include "kana/kana_knowledge.h"

#include <algorithm>

namespace {

constexpr int kKnownBox = 4;

}  // namespace

KanaKnowledge knowledgeOf(const KanaMemory::Records& records, const KanaRef& kana) {
    int lowest = kTopBox + 1;
    for (KanaDirection direction : {KD_TO_READING, KD_TO_KANA}) {
        const KanaRecord record = KanaMemory::recordOf(records, kana, direction);
        if (record.box > 0) lowest = std::min(lowest, record.box);
    }
    if (lowest > kTopBox) return KK_NOT_SEEN;
    if (lowest == 1) return KK_WEAK;
    return lowest >= kKnownBox ? KK_KNOWN : KK_LEARNING;
}

const char* knowledgeName(KanaKnowledge knowledge) {
    switch (knowledge) {
    case KK_NOT_SEEN: return "not_seen";
    case KK_WEAK: return "weak";
    case KK_LEARNING: return "learning";
    case KK_KNOWN: return "known";
    }
    return "not_seen";
}
