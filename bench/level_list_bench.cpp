// Building the level list from scratch: the scene with its 27 entries, every label measured and
// laid out into quads, as opening the list does (target: at most 8 ms, so opening it drops no
// frame). A first build puts the glyphs in the atlas, as the first visit of a run does.
//
// Printed first: the first build in a cold process, over fresh processes, as min / median / max
// beside the target: once in a process that loaded nothing before (fonts, images and glyphs all
// loaded in the build, the list reading its files on workers from its creation on), and once as
// the game opens it, a quick tap (half a second) after its start reached the main menu. Then the
// warm builds, by the benchmark library.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/globals.h"
#include "bench/game_start.h"
#include "engine/base/log.h"
#include "engine/base/ref_counted.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "modes/level_menu_list.h"

namespace {

void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) forEachNode(child, visit);
}

// Returns how many labels the new list holds.
int buildList() {
    engine::Scene* scene = LevelMenuList::scene();
    int labels = 0;
    forEachNode(scene, [&labels](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            label->updateContent();
            ++labels;
        }
    });
    engine::ReleasePool::drain();
    return labels;
}

constexpr double COLD_TARGET_MS = 8;
constexpr int COLD_PROCESSES = 7;
constexpr double TAP_AFTER_MENU_S = 0.5;

// What the game has loaded before it opens the list: the button atlas and the view.
bool prepare(engine::View& view) {
    engine::FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/botonesMenu.plist");  // the back button
    view.setFrameSize(750, 1334);
    view.setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::EXACT_FIT);
    engine::Director::instance().setView(&view);
    nGameMode = 1;
    return true;
}

// What a started game has done before the list opens: its start to the main menu, then the
// main menu's frames at 60 a second until the tap.
bool startGameToMainMenu(engine::View& view) {
    static AppDelegate app;
    static engine::NullRenderer renderer;
    static char dataDir[] = "/tmp/level-list-bench-XXXXXX";
    platform::RunOptions options;
    options.headless = true;
    options.resourceDir = KANA_TEST_RESOURCES;
    options.dataDir = mkdtemp(dataDir) ? dataDir : "";
    options.width = 750;
    options.height = 1334;
    if (!bench::startToMainMenu(options, view, app, [] { return &renderer; })) return false;
    const auto tap = std::chrono::steady_clock::now() + std::chrono::duration<double>(TAP_AFTER_MENU_S);
    while (std::chrono::steady_clock::now() < tap) {
        engine::Director::instance().mainLoop(1.0f / 60);
        usleep(16667);
    }
    nGameMode = 1;
    return true;
}

// One cold first build in a child process after `before`; its milliseconds come back through
// a pipe.
double coldBuildMs(bool (*before)(engine::View&)) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        engine::LogCapture quiet;
        engine::View view;
        if (!before(view)) _exit(1);
        const auto start = std::chrono::steady_clock::now();
        buildList();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const ssize_t written = write(out[1], &ms, sizeof ms);
        _exit(written == sizeof ms ? 0 : 1);
    }
    close(out[1]);
    double ms = -1;
    if (read(out[0], &ms, sizeof ms) != sizeof ms) ms = -1;
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return ms;
}

void printColdBuilds(const char* what, bool (*before)(engine::View&)) {
    std::vector<double> ms;
    for (int i = 0; i < COLD_PROCESSES; ++i) ms.push_back(coldBuildMs(before));
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("Cold first build of the level list, %s, %d processes: min %.2f median %.2f max %.2f ms | "
                "target %.0f ms, ratio %.2f\n",
                what, COLD_PROCESSES, ms.front(), median, ms.back(), COLD_TARGET_MS, median / COLD_TARGET_MS);
    std::fflush(stdout);
}

void BM_BuildLevelList(benchmark::State& state) {
    engine::View view;
    prepare(view);
    engine::LogCapture quiet;

    const int labels = buildList();
    // Title, 27 numbers, 27 x 5 kana and readings, and the back button's two labels.
    if (labels < 1 + 27 + 27 * 10) state.SkipWithError("the list lacks labels");
    const std::size_t rasterised = engine::Label::rasterisedGlyphCount();
    for (auto _ : state) benchmark::DoNotOptimize(buildList());
    if (engine::Label::rasterisedGlyphCount() != rasterised) state.SkipWithError("glyphs were rasterised again");
    state.counters["labels"] = labels;
    engine::Director::instance().setView(nullptr);
}
BENCHMARK(BM_BuildLevelList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    printColdBuilds("nothing loaded before", prepare);
    printColdBuilds("in the game, a quick tap after the main menu", startGameToMainMenu);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
