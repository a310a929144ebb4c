// Making a label whose glyphs are already in the atlas: measuring, laying out and building
// its quads, as a screen does for each of its labels (target: at most 20 us).
#include <benchmark/benchmark.h>

#include "engine/base/ref_counted.h"
#include "engine/files/file_utils.h"
#include "engine/text/label.h"

namespace {

void BM_MakeLabelWithCachedGlyphs(benchmark::State& state) {
    engine::FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
    const std::string text = "かきくけこkakik";  // 10 characters
    engine::Label::createWithSystemFont(text, "", 30)->updateContent();  // rasterises once
    engine::ReleasePool::drain();
    std::size_t rasterised = engine::Label::rasterisedGlyphCount();
    for (auto _ : state) {
        engine::Label* label = engine::Label::createWithSystemFont(text, "", 30);
        label->updateContent();
        benchmark::DoNotOptimize(label);
        engine::ReleasePool::drain();
    }
    if (engine::Label::rasterisedGlyphCount() != rasterised) state.SkipWithError("glyphs were rasterised again");
}
BENCHMARK(BM_MakeLabelWithCachedGlyphs);

}  // namespace

BENCHMARK_MAIN();
