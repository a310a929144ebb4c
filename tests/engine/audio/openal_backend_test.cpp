// The OpenAL backend on OpenAL Soft's drivers, chosen per run through ALSOFT_DRIVERS. The
// library reads that once per process, so each case runs in a fresh process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

using namespace engine;

namespace {

class OpenALBackendTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

std::string asset(const std::string& name) {
    FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
    return FileUtils::instance().fullPathForFilename(name);
}

// The checks of one run; the exit code says which failed (0: none).
int noDevice() {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    LogCapture log;
    bool silent = !createOpenALBackend() && !createOpenALBackend();
    if (!silent) return 1;
    if (log.lines().size() != 1 || !log.contains("audio: no audio device, running silent")) return 2;
    return 0;
}

int nullDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<AudioBackend> backend = createOpenALBackend();
    if (!backend) return 1;
    std::string effect = asset("Sound/boton.wav"), music = asset("Music/tema.ogg");
    if (!backend->preloadEffect(effect) || backend->preloadEffect(asset("Juego/circulo.png"))) return 2;
    unsigned first = backend->playEffect(effect, true, 1.2f, -0.5f, 0.8f);
    if (first == 0) return 3;
    for (int i = 0; i < 20; ++i) {  // more than the voices: the oldest are cut off
        if (backend->playEffect(effect, true, 1, 0, 1) == 0) return 4;
    }
    backend->setEffectsVolume(0.3f);
    backend->stopEffect(first);
    if (backend->playEffect("/no/such/file.wav", false, 1, 0, 1) != 0) return 5;
    backend->playBackgroundMusic(music, true);
    if (!backend->isBackgroundMusicPlaying()) return 6;
    backend->stopBackgroundMusic(false);
    if (backend->isBackgroundMusicPlaying()) return 7;
    backend->playBackgroundMusic(music, true);
    if (!backend->isBackgroundMusicPlaying()) return 8;
    backend->stopBackgroundMusic(true);
    return backend->isBackgroundMusicPlaying() ? 9 : 0;
}

TEST_F(OpenALBackendTest, WithoutADeviceItRunsSilentAndSaysSoOnce) {
    EXPECT_EXIT(std::exit(noDevice()), ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenALBackendTest, PlaysEffectsAndMusicOnADevice) {
    EXPECT_EXIT(std::exit(nullDevice()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
