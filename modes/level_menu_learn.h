#pragma once
// The learn screen: the level's kana on a scrolling strip, and the way to its test.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class LevelMenuLearn : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LevelMenuLearn"; }

protected:
    LevelMenuLearn() = default;
};
