// The start action's loading behind the splash: preloading every sound effect and loading the
// button atlas (with its texture). Target: at most 50 ms.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "app/app_delegate.h"
#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "services/sound.h"

namespace {

// Where no audio device can be opened: decodes every preloaded effect as the device backend
// does, without handing the samples to a device, so the figure still counts the decoding.
class DecodingAudio : public engine::AudioBackend {
public:
    bool preloadEffect(const std::string& path) override { return engine::loadSound(path, sounds_[path]); }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void setEffectsVolume(float) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic(bool) override {}
    void setBackgroundMusicVolume(float) override {}
    bool isBackgroundMusicPlaying() const override { return false; }

private:
    std::map<std::string, engine::PcmSound> sounds_;
};

// A fresh backend holds no decoded effect.
std::unique_ptr<engine::AudioBackend> freshAudio(bool device) {
    if (device) return engine::createOpenALBackend();
    return std::make_unique<DecodingAudio>();
}

void forgetLoadedAssets() {
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAllTextures();
    pDictionarySoundList.clear();
}

void BM_StartAssets(benchmark::State& state) {
    engine::FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
    const bool device = engine::createOpenALBackend() != nullptr;
    state.SetLabel(device ? "audio device" : "no audio device: decoding only");
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.setBackend(freshAudio(device));
    engine::LogCapture lines;
    for (auto _ : state) {
        AppDelegate::loadStartAssets();
        state.PauseTiming();
        lines.clear();
        forgetLoadedAssets();
        audio.setBackend(freshAudio(device));
        state.ResumeTiming();
    }
    audio.setBackend(nullptr);
}

BENCHMARK(BM_StartAssets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
