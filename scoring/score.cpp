/*
 * Draws score numbers, running timers and short-lived floating texts. A timer is a Score node
 * under the caller's parent that holds its label as a child with the same tag; the scheduled step
 * changes timeValue, and showTime() puts it on the label. The static calls find a timer again by
 * parent and tag, so both must match those it was inserted with. Count-ups add real elapsed time,
 * while countdowns take off one per tick.
 */
#include "scoring/score.h"

#include <cmath>
#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"

using engine::Color3B;
using engine::Label;
using engine::Node;
using engine::Vec2;

namespace {

// Count-up and countdown share this key, so one unschedule stops whichever the holder runs.
const char* const kTimerKey = "score_timer";
// Numbers are drawn in the game's Latin face, like every other text.
const char* const kTextFont = "Font/Roboto-Bold.ttf";
// A score number is laid out by cells of 22 x 64 points and drawn as tall as a cell; a floating
// number is as tall as a cell of 5 x 8.
constexpr float kScoreSize = 64, kToolTipSize = 8;

// Fades the node out while it drifts, then removes it.
void fadeDriftAndRemove(Node* node, float duration, Vec2 movement) {
    node->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeTo::create(duration, 0), engine::MoveBy::create(duration, movement)}),
        engine::RemoveSelf::create(),
    }));
}

}  // namespace

// The printf format is itself printed first: width 5, 2 decimals and zero fill give "%05.2f",
// which turns 3.14159 into "03.14". The width is a minimum, so longer numbers are not cut, and
// below one decimal the value is rounded to a whole number.
std::string montarCadenaFormato(int width, int decimals, bool zeroFill, float value) {
    char format[48];
    if (decimals >= 1) {
        std::snprintf(format, sizeof format, zeroFill ? "%%0%d.%df" : "%%%d.%df", width, decimals);
    } else {
        std::snprintf(format, sizeof format, zeroFill ? "%%0%d.0f" : "%%%d.0f", width);
    }
    const int length = std::snprintf(nullptr, 0, format, static_cast<double>(value));
    if (length < 0) return "";
    // The measured length leaves out the terminating zero that snprintf writes, so one more
    // character is made and then dropped.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, static_cast<double>(value));
    text.pop_back();
    return text;
}

void Score::insertScore(int tag, Node* parent, int zOrder, Vec2 position, float scale, int width, bool zeroFill,
                        Color3B color, const std::string& icon, int value) {
    // Shifts by half a 22 x 64 cell: at scale 0.5, (100, 200) becomes (94.5, 184).
    const Vec2 moved(position.x - 11 * scale, position.y - 32 * scale);
    const std::string text = montarCadenaFormato(width, 0, zeroFill, static_cast<float>(value));
    auto* label = dynamic_cast<Label*>(parent->getChildByTag(tag));
    if (label) {
        // A label already there keeps its icon and z-order; text, scale, position and colour are
        // set anew.
        label->setString(text);
    } else {
        label = Label::createWithTTF(text, kTextFont, kScoreSize, engine::Size(), engine::TextHAlignment::CENTER);
        label->setTag(tag);
        parent->addChild(label, zOrder);
        if (!icon.empty()) {
            if (auto* sprite = engine::Sprite::create(icon)) {
                sprite->setAnchorPoint(Vec2(0, 0));
                sprite->setPosition(-54, 0);
                label->addChild(sprite);
            }
        }
    }
    label->setScale(scale);
    label->setPosition(moved);
    label->setColor(color);
}

Score* Score::createHolder(int tag, Node* parent, int zOrder) {
    auto* holder = engine::initAndAutorelease(new Score());
    holder->setTag(tag);
    parent->addChild(holder, zOrder);
    return holder;
}

void Score::insertTimeUp(int tag, Node* parent, Vec2 position, float scale, int width, int decimals, bool zeroFill,
                         Color3B color, const std::string& icon) {
    Score* holder = createHolder(tag, parent, 0);
    insertScore(tag, holder, -500, position, scale, width, true, color, icon, 0);
    holder->digits = width;
    holder->decimals = decimals;
    holder->zeroPad = zeroFill;
    holder->countingUp = true;
    // insertScore() drew a zero-filled whole number; this puts the caller's format in its place,
    // so width 5 with 2 decimals and no zero fill turns "00000" into " 0.00".
    holder->showTime(0);
    holder->startCountingUp();
}

void Score::insertTimeDown(int tag, Node* parent, Vec2 position, float scale, int width, bool zeroFill,
                           Color3B color, const std::string& icon, int seconds, const Action& onTimeUp) {
    Score* holder = createHolder(tag, parent, -1000);
    insertScore(tag, holder, -500, position, scale, width, true, color, icon, seconds);
    holder->digits = width;
    holder->zeroPad = zeroFill;
    holder->timeValue = static_cast<float>(seconds);
    holder->onTimeUp = onTimeUp;
    holder->schedule([holder](float dt) { holder->gameLogicTiempoDown(dt); }, 1.0f, kTimerKey);
}

void Score::showTime(float value) {
    auto* label = dynamic_cast<Label*>(getChildByTag(getTag()));
    if (!label) return;
    const std::string text = montarCadenaFormato(digits, decimals, zeroPad, value);
    // Different times can give one text (1.02 and 1.04 are both "1.0" at one decimal); onShown
    // runs only when the text changes.
    if (text == label->getString()) return;
    label->setString(text);
    if (onShown) onShown();
}

// Each call counts one step; a step shorter than a frame would fall behind (one call a frame),
// so such a count-up counts every frame instead.
void Score::startCountingUp() {
    // One decimal steps by 0.1 s; two would step by 0.01 s, less than a frame at 60 a second, so
    // the interval becomes 0.
    const float step = decimals > 0 ? std::pow(10.0f, static_cast<float>(-decimals)) : 1.0f;
    const float frame = engine::Director::instance().getAnimationInterval();
    schedule([this](float dt) { gameLogicTiempoUp(dt); }, step < frame ? 0 : step, kTimerKey);
}

void Score::countPendingTime() {
    // Adds the part of a step not yet counted: stopped 0.4 s after the step to 7, the time is 7.4.
    // It needs the schedule, so call it before unscheduling; once unscheduled, nothing is added
    // twice.
    if (countingUp && isScheduled(kTimerKey)) timeValue += static_cast<float>(secondsSinceLastCall(kTimerKey));
}

void Score::stopCounting() {
    countPendingTime();
    unschedule(kTimerKey);
    countingUp = false;
}

void Score::gameLogicTiempoUp(float dt) {
    timeValue += dt;
    showTime(timeValue);
}

void Score::gameLogicTiempoDown(float) {
    // A paused countdown stays scheduled and lets its ticks pass uncounted.
    if (paused) return;
    timeValue -= 1;
    // Zero is still shown for a full tick: from 3 the ticks show 2, 1 and 0, and the fourth ends
    // the count.
    if (timeValue >= 0) {
        showTime(timeValue);
        return;
    }
    stopCounting();
    // Copied first: the action may leave the screen, taking this holder with it.
    const Action action = onTimeUp;
    if (action) action();
}

Score* Score::findTimer(int tag, Node* parent) {
    auto* timer = dynamic_cast<Score*>(parent->getChildByTag(tag));
    if (!timer) engine::log("Score: no timer with tag %d", tag);
    return timer;
}

float Score::getTime(int tag, Node* parent) {
    Score* timer = findTimer(tag, parent);
    if (!timer) return 0;
    // Reading the time also ends the count, so later reads give the same value. The 0 for an
    // absent timer looks like a real time; only the log tells them apart.
    timer->stopCounting();
    return timer->timeValue;
}

void Score::StopTime(int tag, Node* parent) {
    if (Score* timer = findTimer(tag, parent)) timer->stopCounting();
}

// A paused count-up is not scheduled at all, so it does not wake the screen.
void Score::PauseTime(int tag, Node* parent) {
    Score* timer = findTimer(tag, parent);
    if (!timer) return;
    timer->paused = !timer->paused;
    // A countdown needs just the flag, and so does a stopped count-up, which must not start again
    // here.
    if (!timer->countingUp) return;
    if (timer->paused) {
        timer->countPendingTime();
        timer->unschedule(kTimerKey);
    } else {
        timer->startCountingUp();
    }
}

void Score::toolTip(int, Node* parent, Vec2 position, float scale, Color3B color, int number) {
    // Drawn at its size on screen rather than scaled up from a small one, so that it stays sharp.
    Label* label = Label::createWithTTF(std::to_string(number), kTextFont, kToolTipSize * scale, engine::Size(),
                                        engine::TextHAlignment::CENTER);
    label->setPosition(position);
    label->setColor(color);
    parent->addChild(label);
    // The label removes itself after half a second, so callers keep no pointer to it.
    fadeDriftAndRemove(label, 0.5f, Vec2(20, 50));
}

void Score::toolTipString(int, Node* parent, Vec2 position, float fontSize, Color3B color, const std::string& text,
                          float duration, Vec2 movement) {
    Label* label = Label::createWithTTF(text, kTextFont, fontSize, engine::Size(), engine::TextHAlignment::LEFT);
    label->setPosition(position);
    label->setColor(color);
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
    parent->addChild(label);
    fadeDriftAndRemove(label, duration, movement);
}
