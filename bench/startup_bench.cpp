// The start action's loading behind the splash: preloading every sound effect and loading the
// button atlas (with its texture). Target: at most 50 ms.
#include <benchmark/benchmark.h>

#include "app/app_delegate.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "services/sound.h"

namespace {

void forgetLoadedAssets() {
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAllTextures();
    pDictionarySoundList.clear();
}

void BM_StartAssets(benchmark::State& state) {
    engine::FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
    // The real device where there is one; silent (nothing decoded) where there is none.
    engine::AudioEngine::instance().setBackend(engine::createOpenALBackend());
    state.SetLabel(engine::AudioEngine::instance().backend() ? "with audio device" : "no audio device");
    engine::LogCapture quiet;
    for (auto _ : state) {
        AppDelegate::loadStartAssets();
        state.PauseTiming();
        quiet.clear();
        forgetLoadedAssets();
        engine::AudioEngine::instance().setBackend(engine::createOpenALBackend());
        state.ResumeTiming();
    }
    engine::AudioEngine::instance().setBackend(nullptr);
}

BENCHMARK(BM_StartAssets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
