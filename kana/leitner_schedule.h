#pragma once
// When a kana is next asked again: Leitner boxes. A right answer at the first touch moves it
// up a box (doubling its interval), a miss sends it back to box 1, which is due at once.
//   box 0: never asked (never due)   box 1: due at once   box n >= 2: due 2^(n-2) days on
#include <string>
#include <vector>

constexpr int kTopBox = 8;  // 64 days
constexpr long long kDaySeconds = 24 * 60 * 60;

struct KanaRecord {
    int asked = 0;
    int right = 0;        // of them right at the first touch
    int box = 0;
    long long due = 0;    // seconds since the epoch
    std::vector<std::string> confusions;  // kana ids picked instead of it, newest first
};

long long intervalOfBox(int box);
// The record after one more answer given at `now`; `picked` are the kana ids touched before
// the right one (none: right at the first touch).
KanaRecord afterAnswer(KanaRecord record, const std::vector<std::string>& picked, long long now);
// Due for review at `now`. A due time further off than its box's interval means the clock has
// been set back since the answer: how long ago that was is unknown, so the kana is due at once.
bool isDue(const KanaRecord& record, long long now);
