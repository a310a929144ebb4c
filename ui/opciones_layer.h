#pragma once
// The options screen: the sound switch, the privacy link and the more-games grid.
#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class OpcionesLayer : public engine::Layer {
public:
    static engine::Scene* createScene(const std::function<void()>& backAction);
    bool init() override;
    const char* className() const override { return "OpcionesLayer"; }

    // Any released key leaves the screen, like the back button.
    void onKeyReleased(engine::KeyCode key) override;
    void boton_atras_callback();
    // Flips the stored sound-effects switch.
    static void OpcionMenuSonido();

protected:
    OpcionesLayer() = default;

private:
    void placeContent();
    std::function<void()> backAction_;
};
