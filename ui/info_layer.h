#pragma once
// A full-screen help page: a body of text over the common background, optionally with a picture
// over the middle. Any tap or key release leaves it through the caller's back action.
#include <functional>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class InfoLayer : public engine::Layer {
public:
    using Action = std::function<void()>;
    static engine::Scene* createScene(std::string text, engine::Color3B colour, const Action& backAction);
    static engine::Scene* createSceneFondo(std::string text, engine::Color3B colour, std::string image,
                                           const Action& backAction);
    bool init() override;
    const char* className() const override { return "InfoLayer"; }

    // Claims every touch; the back action runs when the finger lifts.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    static constexpr int kZPicture = 10000;

protected:
    InfoLayer() = default;

private:
    void back();
    Action backAction_;
};
