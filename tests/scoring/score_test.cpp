/*
 * Checks how Score formats numbers, keeps a counter label, runs count-up and count-down timers and
 * removes its tool tips. Timers are found again by tag and parent, so the tests insert one, move
 * the simulated time on with advance and read the text back through shown. Pausing, stopping and
 * reading the time go through the same tag lookup. Reading the time also stops the timer, so it
 * has to come after the checks of a running one.
 */
#include "scoring/score.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/engine_run.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"

using engine::Label;
using engine::Vec2;

// The width is a minimum that counts sign and point: 3.14159 with 5 and 2 becomes " 3.14", and -3
// with 4 and zero fill becomes "-003", the zeros after the sign. 42 is wider than 1 and is not
// cut. 7.6 without decimals is rounded to 8, then filled to "008".
TEST(MontarCadenaFormato, FormatsByWidthDecimalsAndZeroFill) {
    struct Case {
        int width, decimals;
        bool zeroFill;
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {3, 0, true, 7.6f, "008"},   {5, 2, false, 3.14159f, " 3.14"}, {2, 1, false, 1.5f, "1.5"},
        {1, 0, false, 42.0f, "42"},  {4, 0, true, -3.0f, "-003"},      {0, 3, false, 0.25f, "0.250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(montarCadenaFormato(c.width, c.decimals, c.zeroFill, c.value), c.expected)
            << c.width << "/" << c.decimals << "/" << c.zeroFill << "/" << c.value;
    }
}

class ScoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }
    std::string shown(int tag) {
        auto* holder = scene_->getChildByTag(tag);
        auto* label = holder ? dynamic_cast<Label*>(holder->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    engine::Scene* scene_ = nullptr;
};

// The second call finds the label by its tag and gives it the new position, scale and value; the
// scene keeps one child. Unlike a timer's, this label is a direct child of the scene.
TEST_F(ScoreTest, InsertScoreTwiceUpdatesOneLabel) {
    Score::insertScore(5, scene_, 0, Vec2(100, 100), 1, 3, true, engine::Color3B::RED, "", 7);
    Score::insertScore(5, scene_, 0, Vec2(200, 100), 2, 3, true, engine::Color3B::RED, "", 12);
    ASSERT_EQ(scene_->getChildrenCount(), 1u);
    auto* label = dynamic_cast<Label*>(scene_->getChildByTag(5));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "012");
    // The anchor shift moves the label by the glyph's half size times the scale.
    EXPECT_FLOAT_EQ(label->getPositionX(), 200 - 22);
    // At scale 2 the shift is 22 across and 64 down, that is, a half size of 11 by 32 taken twice.
    EXPECT_FLOAT_EQ(label->getPositionY(), 100 - 64);
    EXPECT_FLOAT_EQ(label->getScale(), 2);
}

// One call both pauses and resumes: 1.5 s counted, 1.0 s skipped while paused, 0.5 s more, which
// makes 2.0.
TEST_F(ScoreTest, CountUpShowsElapsedTimeAndPauseToggles) {
    Score::insertTimeUp(9, scene_, Vec2(300, 300), 1, 2, 1, false, engine::Color3B::WHITE, "");
    EXPECT_EQ(shown(9), "0.0");
    advance(1.5f);
    EXPECT_EQ(shown(9), "1.5");

    Score::PauseTime(9, scene_);
    advance(1.0f);
    EXPECT_EQ(shown(9), "1.5");
    Score::PauseTime(9, scene_);  // a second call resumes
    advance(0.5f);
    EXPECT_EQ(shown(9), "2.0");

    const float seconds = Score::getTime(9, scene_);
    EXPECT_NEAR(seconds, 2.0f, 1e-3);
    advance(1.0f);  // getTime stops the counting
    EXPECT_EQ(shown(9), "2.0");
    Score::PauseTime(9, scene_);  // pausing and resuming a stopped timer does not start it again
    Score::PauseTime(9, scene_);
    advance(1.0f);
    EXPECT_EQ(shown(9), "2.0");
    EXPECT_NEAR(Score::getTime(9, scene_), 2.0f, 1e-3);
}

// A count-up shows a step once it has gone by, and its time counts what has gone by since.
TEST_F(ScoreTest, CountUpShowsWholeStepsAndGivesTheExactTime) {
    struct Case {
        int decimals;
        float seconds;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0.5f, "0"}, {0, 0.95f, "0"}, {0, 1.0f, "1"}, {0, 2.5f, "2"},
        {1, 0.05f, "0.0"}, {1, 0.1f, "0.1"}, {1, 1.55f, "1.5"},
        {2, 0.25f, "0.25"},  // a step shorter than a frame: every frame shows its time
    };
    // Each case takes a fresh tag, from 21 on, because the timers of earlier cases stay in the
    // scene and a lookup by a shared tag could find one of those.
    int tag = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << " decimals, " << c.seconds << " s");
        Score::insertTimeUp(++tag, scene_, Vec2(300, 300), 1, 1, c.decimals, false, engine::Color3B::WHITE, "");
        advance(c.seconds);
        EXPECT_EQ(shown(tag), c.shown);
        EXPECT_NEAR(Score::getTime(tag, scene_), c.seconds, 1e-4);
    }
}

// Between its steps a count-up leaves the loop nothing to do; paused, it asks for no frame at
// all, keeps the part of a step it had counted, and shows each change once.
TEST_F(ScoreTest, CountUpWakesOnlyForItsStepsAndNotWhilePaused) {
    engine::Director& director = engine::Director::instance();
    Score::insertTimeUp(9, scene_, Vec2(300, 300), 1, 1, 0, false, engine::Color3B::WHITE, "");
    auto* timer = dynamic_cast<Score*>(scene_->getChildByTag(9));
    ASSERT_NE(timer, nullptr);
    int changes = 0;
    // Set after the insertion, so the "0" shown at the start is not among the changes.
    timer->onShown = [&changes] { ++changes; };
    frames(1);
    // One fixed step of the first second has gone by, so the loop may sleep for the rest of it.
    EXPECT_NEAR(director.secondsUntilNextFrame(), 1 - engine::kFixedStep, 1e-4);
    advance(3.5f);
    EXPECT_EQ(shown(9), "3");
    // The count stands at 3.5 s plus one fixed step: it passed 1, 2 and 3, one change for each.
    EXPECT_EQ(changes, 3);

    Score::PauseTime(9, scene_);
    // This frame and the five seconds below fall into the pause. Neither appears in the final
    // time, which holds only the single fixed step from before.
    frames(1);
    // Infinity means that nothing in the scene asks for a next frame.
    EXPECT_TRUE(std::isinf(director.secondsUntilNextFrame()));
    advance(5.0f);
    Score::PauseTime(9, scene_);
    advance(0.25f);
    EXPECT_EQ(shown(9), "3");
    EXPECT_NEAR(Score::getTime(9, scene_), 3.5f + engine::kFixedStep + 0.25f, 1e-4);
}

// The action does not run when "0" appears but one second later: from 3, the texts "2", "1" and
// "0" come after one, two and three seconds, and the call after the fourth.
TEST_F(ScoreTest, CountDownShowsEachSecondAndCallsTimeUpAfterZero) {
    int timeUps = 0;
    Score::insertTimeDown(4, scene_, Vec2(300, 300), 1, 1, false, engine::Color3B::WHITE, "", 3,
                          [&timeUps] { ++timeUps; });
    EXPECT_EQ(shown(4), "3");
    std::vector<std::string> seen;
    for (int second = 0; second < 3; ++second) {
        advance(1.0f);
        seen.push_back(shown(4));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(timeUps, 0);
    advance(1.0f);
    EXPECT_EQ(timeUps, 1);
    advance(3.0f);  // stopped: the action runs once
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(shown(4), "0");
}

// Starts at 0 with an empty action, so the time runs out within the three seconds and there is
// nothing to call.
TEST_F(ScoreTest, CountDownWithoutActionJustStops) {
    Score::insertTimeDown(4, scene_, Vec2(0, 0), 1, 1, false, engine::Color3B::WHITE, "", 0, {});
    advance(3.0f);
    EXPECT_EQ(shown(4), "0");
}

// Tag 77 was never inserted. getTime answers 0; for the other two it is enough that they return.
TEST_F(ScoreTest, TimerLookupsWithoutTimerAreHarmless) {
    EXPECT_EQ(Score::getTime(77, scene_), 0.0f);
    Score::StopTime(77, scene_);
    Score::PauseTime(77, scene_);
}

// The number fades for 0.5 s and the string for 0.7 s. After 0.6 s only the string is left, and
// after 0.8 s in all both have taken themselves out of the scene.
TEST_F(ScoreTest, ToolTipsFadeAndRemoveThemselves) {
    Score::toolTip(0, scene_, Vec2(100, 100), 3, engine::Color3B::YELLOW, 25);
    Score::toolTipString(0, scene_, Vec2(100, 100), 50, engine::Color3B::YELLOW, "+1", 0.7f, Vec2(30, 60));
    ASSERT_EQ(scene_->getChildrenCount(), 2u);
    auto* digits = dynamic_cast<Label*>(scene_->getChildren()[0]);
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "25");
    advance(0.6f);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // the number's 0.5 s fade is over
    advance(0.2f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}
