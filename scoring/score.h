#pragma once
// Numbers and short texts on a screen: the number formatter, score numbers, count-up and
// count-down timers, and floating tool tips. A timer's holder and its label share one tag.
// A count-up is called once per step it shows (a tenth of a second with one decimal), not every
// frame, so a still screen sleeps between steps; the time since its last step is counted in
// whenever its time is read, stopped or paused, so the time it gives is the time it ran.
#include <functional>
#include <string>

#include "engine/scene/layer.h"

// "%<0?><width>.<decimals>f" applied to `value`, e.g. (3, 0, true, 7.6) -> "008".
std::string montarCadenaFormato(int width, int decimals, bool zeroFill, float value);

class Score : public engine::Layer {
public:
    using Action = std::function<void()>;

    static void insertScore(int tag, engine::Node* parent, int zOrder, engine::Vec2 position, float scale,
                            int width, bool zeroFill, engine::Color3B color, const std::string& icon, int value);
    static void insertTimeUp(int tag, engine::Node* parent, engine::Vec2 position, float scale, int width,
                             int decimals, bool zeroFill, engine::Color3B color, const std::string& icon);
    static void insertTimeDown(int tag, engine::Node* parent, engine::Vec2 position, float scale, int width,
                               bool zeroFill, engine::Color3B color, const std::string& icon, int seconds,
                               const Action& onTimeUp);
    // The timer lookups answer 0 / do nothing (with a log line) when the parent holds no timer
    // under the tag. getTime stops the timer; PauseTime pauses a running timer and resumes a
    // paused one.
    static float getTime(int tag, engine::Node* parent);
    static void StopTime(int tag, engine::Node* parent);
    static void PauseTime(int tag, engine::Node* parent);
    static void toolTip(int tag, engine::Node* parent, engine::Vec2 position, float scale, engine::Color3B color,
                        int number);
    static void toolTipString(int tag, engine::Node* parent, engine::Vec2 position, float fontSize,
                              engine::Color3B color, const std::string& text, float duration, engine::Vec2 movement);

    void gameLogicTiempoUp(float dt);
    void gameLogicTiempoDown(float dt);
    const char* className() const override { return "Score"; }

    float timeValue = 0;
    int digits = 0;
    int decimals = 0;
    bool zeroPad = false;
    bool paused = false;
    bool countingUp = false;  // a count-up that has not been stopped
    Action onTimeUp;
    Action onShown;  // after the timer's text changed

private:
    Score() = default;
    static Score* createHolder(int tag, engine::Node* parent, int zOrder);
    static Score* findTimer(int tag, engine::Node* parent);
    void showTime(float value);
    void startCountingUp();
    void countPendingTime();
    void stopCounting();
};
