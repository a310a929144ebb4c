// The browser backend's run: the engine and the context are set up in main(), the game starts
// once the page has the splash's pictures (kana_start), then one frame per animation frame of
// the browser. The page stays alive after main() returns; the game's objects live for the
// page's whole life.
//
// Functions for the page (and the browser tests): kana_dump (the running scene as the
// headless runner's `dump` prints it), kana_store (the stored keys), kana_back (the browser's
// back button), kana_background / kana_foreground (the page hidden and shown), kana_pixel_of
// (where a design point lies in the drawing buffer, for taps), kana_coordinate (a scripted
// touch's coordinate, edges included, in design points), kana_time (the game's clock).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/app/application.h"
#include "engine/app/engine_run.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/files/key_value_store.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "platform/damaged_install.h"
#include "platform/platform.h"
#include "platform/scene_dump.h"
#include "platform/script_coordinate.h"
#include "platform/startup.h"
#include "platform/web/web_backend.h"

namespace platform {

namespace {

constexpr double MAX_FRAME_STEP = 0.1;  // a tab in the background is not a jump in time

engine::Application* application = nullptr;
engine::View view;
double lastFrameTime = 0;
RunOptions startOptions;  // main()'s copy is gone once it returns
bool firstFrameDrawn = false, audioStarted = false, pageReady = false, installChecked = false, inBackground = false;
std::string exported;  // the text the last kana_dump / kana_store returned

// A point of the start-up on the page's timeline (tools/web/start_profile.mjs prints them).
void mark(const char* name) {
    EM_ASM({ performance.mark(UTF8ToString($0)); }, name);
}

// What the screens after the splash need of the page: the rest of the resources, unpacked once
// the splash is on screen, and the saved progress, read into the writable directory meanwhile.
bool pageHasWhatTheGameNeeds() {
    return EM_ASM_INT({ return Module.kanaResourcesIn && Module.kanaProgressIn ? 1 : 0; }) != 0;
}

// Until it is in, the splash stays as drawn (drawn again only when the canvas changed size or
// its context came back), without its clock running: the next frame would leave it. The store
// is read afresh once the saved progress is in, whatever looked at it before.
bool waitingForThePage() {
    if (!firstFrameDrawn || pageReady) return false;
    pageReady = pageHasWhatTheGameNeeds();
    if (pageReady) {
        engine::KeyValueStore::instance().reset();
        return false;
    }
    engine::Director& director = engine::Director::instance();
    if (director.needsDraw()) director.drawScene();
    return true;
}

void browserFrame() {
    engine::Director& director = engine::Director::instance();
    if (director.isEnded()) {
        emscripten_cancel_main_loop();
        engine::shutDownEngine();
        EM_ASM({ Module.kanaLeave(); });
        return;
    }
    web::fitCanvas(view);
    // The splash is silent; making the audio context in its frame would hold up that frame's
    // showing. The sounds are loaded once the splash ends.
    if (firstFrameDrawn && !audioStarted) {
        audioStarted = true;
        engine::AudioEngine::instance().setBackend(engine::createOpenALBackend());
    }
    const double now = emscripten_get_now() / 1000.0;
    if (waitingForThePage()) {
        lastFrameTime = now;
        return;
    }
    // Hashing the shipped files would hold up the first frame: it waits until that is on screen
    // and every package is in.
    if (firstFrameDrawn && !installChecked) {
        installChecked = true;
        checkInstallNow(startOptions);
    }
    engine::frame(static_cast<float>(std::min(now - lastFrameTime, MAX_FRAME_STEP)));
    lastFrameTime = now;
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        EM_ASM({ Module.kanaFirstFrame(); });
    }
}

// The game from its first scene on, once the page has decoded the splash's pictures.
void startFirstScene() {
    web::takeHeldImages();
    if (!startGameBeforeTheCheck(*application, startOptions)) {
        engine::logTagged("main", "the application did not start");
        return;
    }
    mark("kana-launched");
    lastFrameTime = emscripten_get_now() / 1000.0;
    // The first frame is drawn now, not in the next animation frame: the page shows it with its
    // next composition either way, and so one frame sooner.
    browserFrame();
    emscripten_set_main_loop(browserFrame, 0, EM_FALSE);
}

}  // namespace

int run(engine::Application& app, const RunOptions& options) {
    application = &app;
    startOptions = options;
    mark("kana-main");
    if (!prepareEngine(options, view, false)) return 1;
    app.initGLContextAttrs();
    if (!web::createContext()) {
        EM_ASM({ Module.kanaNoWebGL(); });
        return 1;
    }
    mark("kana-context");
    web::watchContextLoss();
    web::watchInput();
    web::saveWrites();
    web::openUrlsInTabs();
    web::fitCanvas(view);
    // The context and the renderer's shader are made while the browser still decodes the
    // splash's pictures (the shader builds in its GPU process meanwhile).
    EM_ASM({ Module.kanaPicturesIn.then(function () { Module._kana_start(); }); });
    return 0;
}

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void kana_start() { platform::startFirstScene(); }

EMSCRIPTEN_KEEPALIVE const char* kana_dump() {
    std::ostringstream out;
    if (const engine::Scene* scene = engine::Director::instance().getRunningScene()) platform::dumpScene(*scene, out);
    platform::exported = out.str();
    return platform::exported.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kana_store() {
    std::ostringstream out;
    for (const auto& [key, value] : engine::KeyValueStore::instance().entries()) out << key << '=' << value << '\n';
    platform::exported = out.str();
    return platform::exported.c_str();
}

// The game's clock in seconds, for waits measured in game time.
EMSCRIPTEN_KEEPALIVE double kana_time() { return engine::Director::instance().getTotalTime(); }

// "X Y": the drawing-buffer pixel (y down) of the design point (x, y).
EMSCRIPTEN_KEEPALIVE const char* kana_pixel_of(float x, float y) {
    const engine::Vec2 pixel = platform::view.designToPixel(engine::Vec2(x, y));
    platform::exported = std::to_string(pixel.x) + " " + std::to_string(pixel.y);
    return platform::exported.c_str();
}

// The design coordinate a script's word names ("375", "top-50"), as the headless runner reads
// it on this frame; NaN when the word names none.
EMSCRIPTEN_KEEPALIVE double kana_coordinate(const char* word) {
    return platform::scriptCoordinate(word, platform::view).value_or(NAN);
}

// The browser's back button; true when the game ended on it (the page then leaves).
EMSCRIPTEN_KEEPALIVE int kana_back() {
    engine::Director& director = engine::Director::instance();
    director.getEventDispatcher().keyReleased(engine::KeyCode::BACK);
    return director.isEnded() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kana_background() {
    if (platform::inBackground || !platform::application) return;
    platform::inBackground = true;
    platform::application->applicationDidEnterBackground();
}

EMSCRIPTEN_KEEPALIVE void kana_foreground() {
    if (!platform::inBackground || !platform::application) return;
    platform::inBackground = false;
    platform::application->applicationWillEnterForeground();
}

}  // extern "C"
