#pragma once
// The main menu: the syllabary choice.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class mainMenu : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "mainMenu"; }

protected:
    mainMenu() = default;
};
