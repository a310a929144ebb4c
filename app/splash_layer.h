#pragma once
// The maker's logo, shown for the first frame; on the next frame update it runs the end
// action (the start-up's loading), which replaces the scene.
#include <functional>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class SplashLayer : public engine::Layer {
public:
    using Action = std::function<void()>;
    static SplashLayer* create();
    // A scene holding a splash layer whose onFinish is `endAction`, with the logo placed.
    static engine::Scene* scene(const std::string& image, const Action& endAction);
    // Places the logo layer (z 100000) on `parent` the first time in the process only.
    static void insertSplash(engine::Node* parent, const std::string& image);
    // The logo layer's per-frame handler: runs the parent's onFinish once the logo was drawn.
    void gameLogicTiempoFin(float dt);
    void onEnter() override;
    const char* className() const override { return "SplashLayer"; }

    Action onFinish;

protected:
    SplashLayer() = default;

private:
    unsigned long long enteredOnFrame_ = 0;
};
