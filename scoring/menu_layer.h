#pragma once
// A full-screen colour panel that claims and swallows every touch reaching it.
#include "engine/scene/layer.h"

class MenuLayer : public engine::ColorLayer {
public:
    static MenuLayer* create(const engine::Color4B& color);
    const char* className() const override { return "MenuLayer"; }
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    MenuLayer() = default;
};
