// Drawing a scene like the level list: 36 entries, each a circle, its number (outlined) and five
// kana with their readings; stars on the unlocked entries; a title; a full-screen background.
// 397 labels and 51 sprites. Each frame ends in glFinish, and its time is the whole frame with
// the GL driver's work; the counters split out the renderer's share and the draw calls. Batch
// reordering on (the default) and off.
//   batching_ms   the renderer's own time before the driver: quads taken in and batched
//   renderer_ms   all time inside the renderer's calls, glFinish excluded: the batching and the
//                 GL calls that hand the batches over, with the driver's CPU work inside them
//                 (a software driver clears and draws there)
//
//   Clear                 the reference: a frame that is only a clear
//   LevelList/<reorder>   the list as the screen shows it: clipped, seven entries in view
//   AllEntries/<reorder>  every entry in view at once (a grid, no clipping): all quads drawn
//
// Targets: at most 16 draw calls and 0.5 ms of the renderer's own time (batching_ms) per
// frame. Each figure is given as min / median / max over 5 repetitions.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/nodes/sprite.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "platform/headless/offscreen_gl.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int ENTRIES = 36, UNLOCKED = 5;
const char* const KANA[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ",
                            "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ"};
const char* const ROMAJI[] = {"a",  "i",  "u",  "e",  "o",  "ka", "ki", "ku",  "ke", "ko", "sa", "shi", "su", "se", "so",
                              "ta", "chi", "tsu", "te", "to", "na", "ni", "nu", "ne", "no", "ha", "hi", "fu", "he", "ho"};
constexpr int KANA_COUNT = sizeof KANA / sizeof KANA[0];

// Forwards to the GL renderer and adds up the time spent in it.
class TimedRenderer : public Renderer {
public:
    explicit TimedRenderer(Renderer& inner) : inner_(inner) {}
    // Taking quads in is the renderer's own work; the other calls hand batches to the driver.
    void beginFrame(Size frame, Color4F clear) override { timed(submitting, [&] { inner_.beginFrame(frame, clear); }); }
    void drawQuads(const Texture* t, BlendMode b, const Quad* q, std::size_t n) override {
        timed(batching, [&] { inner_.drawQuads(t, b, q, n); });
        quads += n;
    }
    void pushClip(const Rect& r) override { timed(submitting, [&] { inner_.pushClip(r); }); }
    void popClip() override { timed(submitting, [&] { inner_.popClip(); }); }
    void endFrame() override { timed(submitting, [&] { inner_.endFrame(); }); }
    std::size_t drawCallsLastFrame() const override { return inner_.drawCallsLastFrame(); }
    void restart() { batching = submitting = 0, quads = 0; }
    double batching = 0, submitting = 0;  // seconds
    std::size_t quads = 0;

private:
    template <class F>
    static void timed(double& total, F&& call) {
        auto start = Clock::now();
        call();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    Renderer& inner_;
};

Label* label(const std::string& text, float size, Color3B colour, Vec2 position) {
    Label* l = Label::createWithSystemFont(text, "", size);
    l->setHorizontalAlignment(TextHAlignment::CENTER);
    l->setTextColor(Color4B(colour));
    l->setPosition(position);
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    return l;
}

// One entry as the level list builds it: circle, number, kana over readings, then stars.
Node* entry(int level) {
    Sprite* circle = Sprite::create("Juego/circulo.png");
    circle->setOpacity(225);
    circle->setScale(0.75f);
    Size s = circle->getContentSize();
    Label* number = label(std::to_string(level), 45, Color3B::RED, Vec2(s.width / 2, s.height / 2 + 65));
    number->enableOutline(Color4B::BLACK, 1);
    circle->addChild(number);
    for (int k = 0; k < 5; ++k) {
        int i = (level * 5 + k) % KANA_COUNT;
        float x = s.width / 2 - 90 + k * 45;
        circle->addChild(label(KANA[i], 30, Color3B::BLACK, Vec2(x, s.height / 2 + 18)));
        circle->addChild(label(ROMAJI[i], 28, Color3B::RED, Vec2(x, s.height / 2 - 16)));
    }
    if (level > UNLOCKED) circle->setOpacity(150);
    for (int j = 0; level <= UNLOCKED && j < 3; ++j) {
        Sprite* star = Sprite::create("Icons/estrella.png");
        star->setScale(0.06f);
        star->setPosition(Vec2(s.width / 2 - 35 + 35 * j, s.height / 2 - 60));
        if (j > 0) star->setColor(Color3B(166, 166, 166));
        circle->addChild(star);
    }
    return circle;
}

Label* title() { return Label::createWithTTF("Hiragana", "Font/Roboto-Bold.ttf", 80); }

Scene* levelList(bool allInView) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(175, 0, 0, 255)));
    if (allInView) {
        // A grid of 4 x 9 small entries under the title: nothing is clipped or off screen.
        Label* heading = title();
        heading->setPosition(Vec2(375, 1270));
        scene->addChild(heading);
        Node* grid = Node::create();
        grid->setScale(0.4f);
        for (int level = 1; level <= ENTRIES; ++level) {
            Node* e = entry(level);
            e->setPosition(Vec2(230 + ((level - 1) % 4) * 450, 2900 - ((level - 1) / 4) * 300));
            grid->addChild(e);
        }
        scene->addChild(grid);
        return scene;
    }
    ScrollView* list = ScrollView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize(Size(750, 1334));
    Layout* top = Layout::create();
    top->setContentSize(Size(750, 250));
    Label* heading = title();
    heading->setPosition(Vec2(375, 250 - heading->getContentSize().height / 2 - 80));
    top->addChild(heading);
    list->pushBackCustomItem(top);
    for (int level = 1; level <= ENTRIES; ++level) {
        Layout* panel = Layout::create();
        panel->setContentSize(Size(750, 200));
        Node* e = entry(level);
        e->setPosition(Vec2(375 + (level % 2 ? -170 : 170), 200 - 96));
        panel->addChild(e);
        list->pushBackCustomItem(panel);
    }
    scene->addChild(list);
    return scene;
}

struct Stage {
    View view;
    platform::OffscreenGL gl;
    bool ready = false;
    Stage() {
        FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
        view.setFrameSize(750, 1334);
        view.setDesignResolutionSize(750, 1334, ResolutionPolicy::EXACT_FIT);
        Director::instance().setView(&view);
        ready = gl.create(750, 1334);
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void drawFrames(benchmark::State& state, bool allInView) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no EGL / OpenGL ES 2.0 context");
        return;
    }
    auto* gl = dynamic_cast<GLRenderer*>(s.gl.renderer());
    gl->setReordering(state.range(0) != 0);
    TimedRenderer timed(*gl);
    Director& director = Director::instance();
    director.setRenderer(&timed);
    director.runWithScene(levelList(allInView));
    director.mainLoop(1.f / 60);  // enter the scene; glyphs are rasterised once here
    director.drawScene();
    glFinish();

    timed.restart();
    for (auto _ : state) {
        auto start = Clock::now();
        director.drawScene();
        glFinish();  // the driver's share of the frame is counted with it
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(gl->drawCallsLastFrame());
    state.counters["renderer_ms"] = (timed.batching + timed.submitting) * 1000 / frames;
    state.counters["batching_ms"] = timed.batching * 1000 / frames;
    state.counters["quads"] = static_cast<double>(timed.quads) / frames;
    director.reset();
    director.setRenderer(nullptr);
    ReleasePool::drain();
}

// The reference: the same loop over a scene with nothing in it, so the frame is its clear.
void Clear(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no EGL / OpenGL ES 2.0 context");
        return;
    }
    Director& director = Director::instance();
    director.setRenderer(s.gl.renderer());
    director.runWithScene(Scene::create());
    director.mainLoop(1.f / 60);
    glFinish();
    for (auto _ : state) {
        auto start = Clock::now();
        director.drawScene();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    director.reset();
    director.setRenderer(nullptr);
    ReleasePool::drain();
}

void LevelList(benchmark::State& state) { drawFrames(state, false); }
void AllEntries(benchmark::State& state) { drawFrames(state, true); }

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void configure(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", smallest)
        ->ComputeStatistics("max", largest);
}

}  // namespace

BENCHMARK(Clear)->Apply(configure);
BENCHMARK(LevelList)->ArgName("reorder")->Arg(1)->Arg(0)->Apply(configure);
BENCHMARK(AllEntries)->ArgName("reorder")->Arg(1)->Arg(0)->Apply(configure);

BENCHMARK_MAIN();
