// When a kana is asked again: the Leitner boxes over a run of answers, as a table of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kana/leitner_schedule.h"

namespace {

constexpr long long kStart = 1'800'000'000;  // an answer's moment, in seconds since the epoch
constexpr long long kDay = kDaySeconds;

struct Step {
    std::vector<std::string> picked;  // none: right at the first touch
    long long at;                     // seconds after kStart
};

struct ScheduleCase {
    const char* name;
    std::vector<Step> answers;
    int asked, right, box;
    long long dueAfter;  // seconds after the last answer
    long long checkedAt;  // seconds after kStart
    bool due;
};

TEST(LeitnerScheduleTest, AnswersMoveTheKanaBetweenBoxesAndSetWhenItIsDue) {
    const ScheduleCase cases[] = {
        {"never asked", {}, 0, 0, 0, 0, 10 * kDay, false},
        {"right", {{{}, 0}}, 1, 1, 2, kDay, 0, false},
        {"right, a day later", {{{}, 0}}, 1, 1, 2, kDay, kDay, true},
        {"wrong", {{{"h01_4"}, 0}}, 1, 0, 1, 0, 0, true},
        {"right after wrong", {{{"h01_4"}, 0}, {{}, 60}}, 2, 1, 2, kDay, 120, false},
        {"right twice: the interval doubles", {{{}, 0}, {{}, kDay}}, 2, 2, 3, 2 * kDay, 2 * kDay, false},
        {"right three times", {{{}, 0}, {{}, kDay}, {{}, 3 * kDay}}, 3, 3, 4, 4 * kDay, 7 * kDay, true},
        {"wrong after rights goes back to box 1", {{{}, 0}, {{}, kDay}, {{"h01_4"}, 3 * kDay}}, 3, 2, 1, 0,
         3 * kDay, true},
        {"right, half a day later", {{{}, 0}}, 1, 1, 2, kDay, kDay / 2, false},
        // The clock set back a year after a right answer: asked again rather than in a year.
        {"clock moved backwards", {{{}, 0}}, 1, 1, 2, kDay, -365 * kDay, true},
    };
    for (const ScheduleCase& c : cases) {
        KanaRecord record;
        long long last = 0;
        for (const Step& step : c.answers) {
            record = afterAnswer(record, step.picked, kStart + step.at);
            last = step.at;
        }
        EXPECT_EQ(record.asked, c.asked) << c.name;
        EXPECT_EQ(record.right, c.right) << c.name;
        EXPECT_EQ(record.box, c.box) << c.name;
        if (c.asked > 0) {
            EXPECT_EQ(record.due, kStart + last + c.dueAfter) << c.name;
        }
        EXPECT_EQ(isDue(record, kStart + c.checkedAt), c.due) << c.name;
    }
}

TEST(LeitnerScheduleTest, TheTopBoxKeepsItsIntervalAndConfusionsKeepTheNewestFour) {
    KanaRecord record;
    for (int i = 0; i < 12; ++i) record = afterAnswer(record, {}, kStart);
    EXPECT_EQ(record.box, kTopBox);
    EXPECT_EQ(record.due, kStart + 64 * kDay);

    for (const char* id : {"h01_1", "h01_2", "h01_3", "h01_4", "h02_0", "h01_2"})
        record = afterAnswer(record, {id}, kStart);
    EXPECT_EQ(record.confusions, (std::vector<std::string>{"h01_2", "h02_0", "h01_4", "h01_3"}));
}

}  // namespace
