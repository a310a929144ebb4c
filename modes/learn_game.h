#pragma once
// The mode choice of a level: learn, play or listen.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class CardSprite;

class LearnGame : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LearnGame"; }

    // A touch on a card opens its target, turned or not; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch) override;
    // No key listener is registered; the hook only logs.
    void onKeyReleased(engine::KeyCode key) override;

    CardSprite* learnCard = nullptr;  // opens the learn screen; child of the layer
    CardSprite* gameCard = nullptr;   // opens the matching game; child of the layer
    CardSprite* listenCard = nullptr; // opens the listening test; child of the layer

protected:
    LearnGame() = default;
};
