#pragma once
// What the game remembers of every kana in each direction (asked, right at the first touch,
// the Leitner box and when it is due, the kana picked instead of it), and how many tests of
// each syllabary were completed. It lives in "kana_memory.plist" beside the key-value store,
// so the progress keys are never rewritten for it; every change reaches the disk at once
// (temporary file, fsync, rename), and a damaged file is set aside as
// "kana_memory.plist.damaged" with one log line, the memory starting afresh.
#include <map>
#include <string>
#include <vector>

#include "kana/kana_ref.h"
#include "kana/leitner_schedule.h"

namespace KanaMemory {

std::string filePath();

// Every record, keyed "<kana id>:<r|k>" (r: asked kana to reading, k: reading to kana).
using Records = std::map<std::string, KanaRecord>;
Records all();
std::string recordKey(const KanaRef& kana, KanaDirection direction);
KanaRecord recordOf(const Records& records, const KanaRef& kana, KanaDirection direction);

// One answered question: `picked` are the kana touched before the right one.
void recordAnswer(const KanaRef& kana, KanaDirection direction, const std::vector<KanaRef>& picked, long long now);
void countTest(int mode);
int testsTaken(int mode);

long long now();  // the wall clock, in seconds since the epoch

}  // namespace KanaMemory
