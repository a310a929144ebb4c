// A native backend's audio device opens on a worker in the frame after the first scene has been
// replaced and the new one drawn, never before; the game goes on meanwhile, and whether the device opens or
// fails, sounds then play or stay silent with one log line. OpenAL reads its driver list once a
// process, so each case runs in a fresh process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "engine/app/engine_run.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "platform/startup.h"

namespace {

constexpr const char* kNoDevice = "audio: no audio device, running silent";

struct Case {
    const char* name;
    const char* drivers;  // OpenAL's driver list
    bool opens;
};

void PrintTo(const Case& device, std::ostream* out) { *out << device.name; }

const Case kCases[] = {{"ADevice", "null", true}, {"NoDevice", "no-such-driver", false}};

bool opened(const Case& device, const engine::LogCapture& log) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    return device.opens ? audio.playEffect("Sound/boton.wav") != 0 : log.contains(kNoDevice);
}

// Polls what shows the device opened, while the frames go on; false when it never does.
bool opensWhileFramesRun(const Case& device, const engine::LogCapture& log) {
    for (int i = 0; i < 20000; ++i) {
        if (opened(device, log)) return true;
        platform::frame(engine::kFixedStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The checks of one run; the exit code says which failed (0: none).
int startAndReplace(const Case& device) {
    setenv("ALSOFT_DRIVERS", device.drivers, 1);
    engine::LogCapture log;
    char dataDir[] = "/tmp/kana-audio-opening-XXXXXX";
    platform::RunOptions options;
    options.resourceDir = KANA_TEST_RESOURCES;
    options.dataDir = mkdtemp(dataDir) ? dataDir : "";
    engine::View view;
    engine::NullRenderer renderer;
    if (!platform::prepareEngine(options, view)) return 1;
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&renderer);
    engine::AudioEngine::instance().preloadEffect("Sound/boton.wav");
    director.runWithScene(engine::Scene::create());
    for (int i = 0; i < 30; ++i) platform::frame(engine::kFixedStep);
    // Long enough for a device that had been asked for to open.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (opened(device, log)) return 2;
    director.replaceScene(engine::Scene::create());
    if (!opensWhileFramesRun(device, log)) return 3;
    if (log.lines().size() != (device.opens ? 0u : 1u)) return 4;
    engine::shutDownEngine();
    return 0;
}

class AudioOpeningTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(AudioOpeningTest, TheDeviceOpensOnlyOnceTheFirstSceneIsReplacedAndDrawn) {
    EXPECT_EXIT(std::exit(startAndReplace(GetParam())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioOpeningTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
