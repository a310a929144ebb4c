#include "platform/startup.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/app/application.h"
#include "engine/app/engine_run.h"
#include "engine/audio/arriving_backend.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/background_work.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/scene/director.h"
#include "platform/damaged_install.h"
#include "platform/desktop/java_methods.h"

namespace platform {

namespace {

std::string executableDirectory() {
    char path[4096];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0) return ".";
    const std::string exe(path, static_cast<std::size_t>(size));
    return exe.substr(0, exe.rfind('/'));
}

// Blocks up to a full-frame picture's size (a decoded image, the driver's copy of it as a
// texture, a frame read back) come from the heap, where the pages the last one touched serve the
// next: mapped each on its own, every one was faulted in page by page again, in series with the
// first frames. Larger blocks are still mapped on their own and go back to the system when
// freed, however large the last one was, and the preloading threads allocate from the main heap,
// where the frames reuse what they free.
void keepFreedMemoryOut() {
#ifdef __GLIBC__
    constexpr int kLargestHeapBlock = 8 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

std::string resourceDirectory(const RunOptions& options) {
    if (!options.resourceDir.empty()) return options.resourceDir;
    // A build tree keeps its copy beside the binary; an installed binary finds the data folder
    // by the same relative way as at install time, wherever the prefix now is.
    const std::string exe = executableDirectory();
    const std::string beside = exe + "/resources";
    if (engine::FileUtils::instance().isDirectoryExist(beside)) return beside;
    return std::filesystem::path(exe + "/" + KANA_INSTALLED_RESOURCES).lexically_normal().string();
}

bool prepareEngine(const RunOptions& options, engine::View& view, bool withAudio) {
    keepFreedMemoryOut();
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string resources = resourceDirectory(options);
    if (!files.isDirectoryExist(resources)) {
        engine::logTagged("main", "no resource folder at \"%s\"", resources.c_str());
        return false;
    }
    // Without a size the view keeps its frame: 750x1334 by default, or what the window set.
    if (options.width > 0 && options.height > 0)
        view.setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    engine::startEngine(view, resources, options.dataDir);
    engine::Application::setLanguageOverride(options.language);
    if (options.seed)
        engine::Random::setFixedSeed(*options.seed);
    else
        engine::Random::clearFixedSeed();

    // Headless runs are silent, so they need no audio device and stay repeatable.
    if (withAudio)
        engine::AudioEngine::instance().setBackend(
            options.headless ? nullptr : std::make_unique<engine::ArrivingBackend>(engine::createOpenALBackend));
    registerDesktopJavaMethods();
    return true;
}

// Opening the device loads its libraries under the dynamic loader's lock, which the GL driver
// also takes to make its context and compile what the first frames draw, and so does every new
// thread: beside the first screens it held them up by about as long as it took. It starts with
// the frame after the new scene's first: by then that one is on screen.
bool frame(float dt) {
    static bool audioDue = false;
    if (audioDue) {
        audioDue = false;
        if (auto* audio = dynamic_cast<engine::ArrivingBackend*>(engine::AudioEngine::instance().backend()))
            audio->open();
    }
    const engine::Director& director = engine::Director::instance();
    const bool replacing = director.getRunningScene() && director.getNextScene();
    const bool drew = engine::frame(dt);
    if (drew && replacing) audioDue = true;
    return drew;
}

// One worker does the preloads while the window and GL context are made: each further one
// slowed the context's making on the main thread by more than it sped the preloads up, which
// are done long before the first frame needs them. startGame lets every worker go again.
void startPreloads(engine::Application& app, const RunOptions& options) {
    engine::limitBusyWorkers(1);
    startInstallCheck(options);
    app.startPreloads();
}

}  // namespace platform
