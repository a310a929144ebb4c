// Launch to the first main-menu frame, paired in one run with the bare program (tools/): each
// round starts both as fresh processes, one after the other, and takes the time from the
// start to the frame read back, and each process's peak memory.
// Targets: time at most 1.5 x the bare program's, peak memory at most the bare program's + 25 MiB.
//
//   build/bench/launch_bench [rounds=10]
// The game's side is this program again with --game: the backend's start with the GL context
// made first (as a window makes it), the install check, the splash, the main menu's first frame
// drawn and read back.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game_start.h"
#include "engine/base/log.h"
#include "platform/headless/offscreen_gl.h"

namespace {

constexpr double TIME_RATIO = 1.5;
constexpr double EXTRA_MIB = 25;

double monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

int launchGame() {
    engine::LogCapture quiet;
    char dataDir[] = "/tmp/launch-bench-XXXXXX";
    platform::RunOptions options;
    options.resourceDir = KANA_TEST_RESOURCES;
    options.dataDir = mkdtemp(dataDir) ? dataDir : "";
    options.width = 750;
    options.height = 1334;
    engine::View view;
    AppDelegate app;
    platform::OffscreenGL gl;
    const auto makeContext = [&gl]() -> engine::Renderer* { return gl.create(750, 1334) ? gl.renderer() : nullptr; };
    if (!bench::startToMainMenu(options, view, app, makeContext)) return 1;
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!gl.renderer()->readPixels(rgba, width, height)) return 1;
    std::printf("%.6f\n", monotonic());
    std::fflush(stdout);
    std::_Exit(0);  // the figures end here; freeing is not launching
}

struct Run {
    double seconds = 0, mib = 0;
    bool ok = false;
};

// Starts `argv` and reads the monotonic time it prints at its first frame.
Run measure(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {};
    const double start = monotonic();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        freopen("/dev/null", "w", stderr);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    char text[64] = {};
    const ssize_t got = read(out[0], text, sizeof text - 1);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.ok = got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.seconds = std::atof(text) - start;
    run.mib = usage.ru_maxrss / 1024.0;
    return run;
}

struct Spread {
    double min, median, max;
};

Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void print(const char* what, const char* unit, const std::vector<double>& game, const std::vector<double>& bare,
           const std::string& target) {
    const Spread g = spreadOf(game), b = spreadOf(bare);
    std::printf("%-12s game min %7.1f median %7.1f max %7.1f %s | bare min %7.1f median %7.1f max %7.1f %s | "
                "ratio %.2f, difference %.1f %s (target %s)\n",
                what, g.min, g.median, g.max, unit, b.min, b.median, b.max, unit, g.median / b.median,
                g.median - b.median, unit, target.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--game") return launchGame();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<double> gameMs, bareMs, gameMib, bareMib;
    for (int i = 0; i < rounds; ++i) {
        const Run bare = measure({KANA_BARE_LAUNCH, KANA_TEST_RESOURCES});
        const Run game = measure({"/proc/self/exe", "--game"});
        if (!bare.ok || !game.ok) {
            std::fprintf(stderr, "launch_bench: a launch failed (bare %d, game %d)\n", bare.ok, game.ok);
            return 1;
        }
        bareMs.push_back(bare.seconds * 1000), gameMs.push_back(game.seconds * 1000);
        bareMib.push_back(bare.mib), gameMib.push_back(game.mib);
    }
    std::printf("Launch to the first main-menu frame, %d rounds paired with the bare program\n", rounds);
    print("time", "ms", gameMs, bareMs, "ratio <= " + std::to_string(TIME_RATIO).substr(0, 3));
    print("peak memory", "MiB", gameMib, bareMib, "difference <= " + std::to_string(static_cast<int>(EXTRA_MIB)) + " MiB");
    return 0;
}
