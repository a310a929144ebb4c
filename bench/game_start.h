#pragma once
// The game's own start for the benches, as a backend runs it: the launch preloads while the
// renderer is made, the install check, the splash, up to the main menu's first frame, each
// frame through the backends' own frame function.
#include <functional>

#include "app/app_delegate.h"
#include "engine/app/engine_run.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "modes/main_menu.h"
#include "platform/damaged_install.h"
#include "platform/startup.h"

namespace bench {

constexpr int MOST_FRAMES = 600;

inline bool mainMenuRunning() {
    const engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return false;
    for (const engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<const mainMenu*>(child)) return true;
    }
    return false;
}

// `makeRenderer` runs between the preloads' start and the game's, as a window's context is
// made there. False when the game did not reach its main menu.
inline bool startToMainMenu(const platform::RunOptions& options, engine::View& view, AppDelegate& app,
                            const std::function<engine::Renderer*()>& makeRenderer) {
    if (!platform::prepareEngine(options, view)) return false;
    app.initGLContextAttrs();
    platform::startPreloads(app, options);
    engine::Renderer* renderer = makeRenderer();
    if (!renderer) return false;
    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer);
    if (!platform::startGame(app, options)) return false;
    for (int i = 0; i < MOST_FRAMES && !mainMenuRunning(); ++i) platform::frame(engine::kFixedStep);
    return mainMenuRunning();
}

}  // namespace bench
