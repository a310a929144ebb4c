#pragma once
// The mode choice of a level: learn or play.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class LearnGame : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LearnGame"; }

protected:
    LearnGame() = default;
};
