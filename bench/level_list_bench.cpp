// Building the level list from scratch: the scene with its 27 entries, every label measured and
// laid out into quads, as opening the list does (target: at most 8 ms, so opening it drops no
// frame). A first build puts the glyphs in the atlas, as the first visit of a run does.
#include <benchmark/benchmark.h>

#include <functional>

#include "base/globals.h"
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

void BM_BuildLevelList(benchmark::State& state) {
    engine::FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/botonesMenu.plist");  // the back button
    engine::View view;
    view.setFrameSize(750, 1334);
    view.setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::EXACT_FIT);
    engine::Director::instance().setView(&view);
    nGameMode = 1;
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

BENCHMARK_MAIN();
