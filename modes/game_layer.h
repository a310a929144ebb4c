#pragma once
// The memory-matching game of the level in nLevelActivo.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "app/controller.h"
class GameLayer : public engine::Layer {
public:
    static engine::Scene* scene(GameType type);
    bool init() override;
    const char* className() const override { return "GameLayer"; }

protected:
    GameLayer() = default;
};
