#pragma once
// One question of a level's test; the test's state lives in the globals.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class LevelMenuTest : public engine::Layer {
public:
    static void incicializacion();
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LevelMenuTest"; }

protected:
    LevelMenuTest() = default;
};
