// CPU per frame of the game's screens at 750x1334 on the offscreen GL context, the driver's
// work included (each frame ends in glFinish; the process's CPU time counts the driver's
// threads). Reference: a frame that is only a clear.
//
//   Clear                       the reference
//   Screen/<n>                  0 main menu, 1 learn, 2 test, 3 matching, 4 level list
//   List/<entries>              a clipped scrolling list of 27 or 270 level-list entries;
//                               target: 270 at most 1.5 x 27
//
// Each figure is given as min / median / max over 5 repetitions.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/app_delegate.h"
#include "base/globals.h"
#include "base/multi_resolucion.h"
#include "engine/base/log.h"
#include "engine/base/ref_counted.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/sprite.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "modes/game_layer.h"
#include "modes/level_menu_learn.h"
#include "modes/level_menu_list.h"
#include "modes/level_menu_quiz.h"
#include "modes/main_menu.h"
#include "platform/headless/offscreen_gl.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int SETTLE_FRAMES = 180;  // entrances and first animations are over

struct Stage {
    View view;
    platform::OffscreenGL gl;
    bool ready = false;
    LogCapture quiet;
    Stage() {
        FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
        view.setFrameSize(750, 1334);
        view.setDesignResolutionSize(750, 1334, ResolutionPolicy::EXACT_FIT);
        Director::instance().setView(&view);
        MultiResolucion::inicialization(750, 1334, true);
        AppDelegate::loadStartAssets();
        nGameMode = 1;
        nLevelActivo = 1;
        ready = gl.create(750, 1334);
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

Scene* screen(int which) {
    switch (which) {
        case 0: return mainMenu::scene();
        case 1: return LevelMenuLearn::scene();
        case 2: LevelMenuTest::incicializacion(); return LevelMenuTest::scene();
        case 3: return GameLayer::scene(GT_STANDARD);
        default: return LevelMenuList::scene();
    }
}

// One entry of the level list: a circle with its number, five kana and their readings.
Node* entry(int level) {
    Sprite* circle = Sprite::create("Juego/circulo.png");
    circle->setScale(0.75f);
    const Size s = circle->getContentSize();
    Label* number = Label::createWithSystemFont(std::to_string(level), "", 45);
    number->setPosition(Vec2(s.width / 2, s.height / 2 + 65));
    circle->addChild(number);
    const char* const kana[] = {"あ", "い", "う", "え", "お"};
    const char* const readings[] = {"a", "i", "u", "e", "o"};
    for (int k = 0; k < 5; ++k) {
        const float x = s.width / 2 - 90 + k * 45;
        Label* symbol = Label::createWithSystemFont(kana[k], "", 30);
        symbol->setPosition(Vec2(x, s.height / 2 + 18));
        circle->addChild(symbol);
        Label* reading = Label::createWithSystemFont(readings[k], "", 28);
        reading->setPosition(Vec2(x, s.height / 2 - 16));
        circle->addChild(reading);
    }
    return circle;
}

Scene* list(int entries) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(175, 0, 0, 255)));
    ScrollView* view = ScrollView::create();
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContentSize(Size(750, 1334));
    for (int level = 1; level <= entries; ++level) {
        Layout* panel = Layout::create();
        panel->setContentSize(Size(750, 200));
        Node* e = entry(level);
        e->setPosition(Vec2(375 + (level % 2 ? -170 : 170), 104));
        panel->addChild(e);
        view->pushBackCustomItem(panel);
    }
    scene->addChild(view);
    return scene;
}

// Runs the scene `make` builds until it is still, then times frames drawn with the GL renderer.
// The scene is built once the stage is set up: its files are found through the stage's search
// paths, also when this benchmark runs alone.
void drawFrames(benchmark::State& state, const std::function<Scene*()>& make) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no EGL / OpenGL ES 2.0 context");
        return;
    }
    Director& director = Director::instance();
    director.runWithScene(make());
    for (int i = 0; i < SETTLE_FRAMES; ++i) director.mainLoop(FRAME);
    director.setRenderer(s.gl.renderer());
    director.drawScene();
    glFinish();
    for (auto _ : state) {
        director.drawScene();
        glFinish();
    }
    director.reset();
    director.setRenderer(nullptr);
    ReleasePool::drain();
}

void Clear(benchmark::State& state) { drawFrames(state, &Scene::create); }
void ScreenFrame(benchmark::State& state) {
    drawFrames(state, [&state] { return screen(static_cast<int>(state.range(0))); });
}
void List(benchmark::State& state) {
    drawFrames(state, [&state] { return list(static_cast<int>(state.range(0))); });
}

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", smallest)
        ->ComputeStatistics("max", largest);
}

BENCHMARK(Clear)->Apply(configure);
BENCHMARK(ScreenFrame)->Name("Screen")->DenseRange(0, 4)->Apply(configure);
BENCHMARK(List)->Arg(27)->Arg(270)->Apply(configure);

}  // namespace

BENCHMARK_MAIN();
