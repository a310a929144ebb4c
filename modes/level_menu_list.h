#pragma once
// The 27 levels of the chosen syllabary with their stars and locks.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class LevelMenuList : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LevelMenuList"; }

protected:
    LevelMenuList() = default;
};
