// CPU that a still screen costs with the desktop window's own loop, on a private Xvfb display:
// the learn, test and matching screens are opened in turn, left to settle, then measured over
// one-second windows (process CPU, GL driver threads included, and the X server's). The
// reference is the same loop drawing every frame whole, as it did before still frames were
// skipped and changed parts drawn alone.
// Target: under 2 % of a core.
//
//   build/bench/idle_bench [seconds-per-window=1] [windows=5]
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/controller.h"
#include "base/globals.h"
#include "engine/base/frame_change.h"
#include "engine/base/ref_counted.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "modes/level_menu_quiz.h"
#include "platform/desktop/desktop_window.h"

namespace {

constexpr double TARGET_PERCENT = 2;
constexpr double SPLASH_SECONDS = 5;   // to the main menu
constexpr double SETTLE_SECONDS = 2.5;  // a new screen's entrance and first animations

double seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

double processCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User and system time of another process, from /proc (0 when it cannot be read).
double cpuOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    double ticks = 0;
    for (int i = 1; stat >> field && i <= 15; ++i) {
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Figures {
    std::vector<double> game, server;  // percent of a core per window
};

struct Screen {
    const char* name;
    std::function<void()> open;
    Figures still, redrawn;
};

// Runs a timeline of steps, each after its delay, from the scheduler of the running loop.
class Driver {
public:
    explicit Driver(pid_t server) : clock_(engine::Node::create()), server_(server) {}

    void add(double delay, std::function<void()> step) { steps_.push_back({delay, std::move(step)}); }
    void start() { next(); }

    // A window opens now and closes after `length` seconds into `figures`.
    void measure(Figures& figures, double length, bool redraw) {
        add(0, [this, redraw] {
            redrawing_ = redraw;
            if (redraw) {
                // The scene steps a thousandth of a point and back: every quad moves, so the
                // whole frame is drawn each time, not only a changed part of it.
                engine::Director::instance().getScheduler().schedule(
                    clock_.get(),
                    [](float) {
                        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
                            scene->setPositionX(scene->getPositionX() == 0 ? 0.001f : 0);
                    },
                    0, "redraw");
            }
            startWall_ = now(), startCpu_ = processCpu(), startServer_ = cpuOf(server_);
        });
        add(length, [this, &figures] {
            const double wall = now() - startWall_;
            figures.game.push_back(100 * (processCpu() - startCpu_) / wall);
            figures.server.push_back(100 * (cpuOf(server_) - startServer_) / wall);
            if (redrawing_) engine::Director::instance().getScheduler().unschedule(clock_.get(), "redraw");
        });
    }

private:
    struct Step {
        double delay;
        std::function<void()> run;
    };

    void next() {
        engine::Director& director = engine::Director::instance();
        if (index_ >= steps_.size()) {
            director.end();
            return;
        }
        const Step& step = steps_[index_++];
        director.getScheduler().schedule(
            clock_.get(),
            [this, run = step.run](float) {
                engine::Director::instance().getScheduler().unschedule(clock_.get(), "step");
                run();
                next();
            },
            static_cast<float>(step.delay), "step");
        director.getScheduler().resumeTarget(clock_.get());
    }

    engine::RefPtr<engine::Node> clock_;  // the scheduler's owner; never in a scene
    pid_t server_;
    std::vector<Step> steps_;
    std::size_t index_ = 0;
    bool redrawing_ = false;
    double startWall_ = 0, startCpu_ = 0, startServer_ = 0;
};

class IdleProbe : public AppDelegate {
public:
    explicit IdleProbe(Driver& driver) : driver_(driver) {}
    bool applicationDidFinishLaunching() override {
        if (!AppDelegate::applicationDidFinishLaunching()) return false;
        driver_.start();
        return true;
    }

private:
    Driver& driver_;
};

pid_t startServer(const std::string& display) {
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    struct stat info{};
    for (int i = 0; i < 100 && stat(socket.c_str(), &info) != 0; ++i) usleep(50000);
    return pid;
}

void print(const char* what, const std::vector<double>& values, const char* against, double reference) {
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    if (v.empty()) return;
    const double median = v[v.size() / 2];
    std::printf("  %-28s min %6.2f  median %6.2f  max %6.2f %% of a core   %s %6.2f %%   ratio %.3f\n", what,
                v.front(), median, v.back(), against, reference, reference > 0 ? median / reference : 0);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const double window = argc > 1 ? std::atof(argv[1]) : 1;
    const int windows = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string display = ":" + std::to_string(90 + getpid() % 100);
    const pid_t server = startServer(display);
    setenv("DISPLAY", display.c_str(), 1);

    Screen screens[] = {
        {"learn", [] { controller::Play(CS_LEVEL_MENU_LEARN, GT_STANDARD); }, {}, {}},
        {"test", [] {
             LevelMenuTest::incicializacion();
             controller::Play(CS_LEVEL_MENU_TEST, GT_STANDARD);
         }, {}, {}},
        {"matching", [] { controller::Play(CS_GAME_LAYER, GT_STANDARD); }, {}, {}},
    };
    Driver driver(server);
    driver.add(SPLASH_SECONDS, [] {
        nGameMode = 1;
        nLevelActivo = 1;
    });
    for (Screen& screen : screens) {
        driver.add(0, screen.open);
        driver.add(SETTLE_SECONDS, [] {});
        for (int i = 0; i < windows; ++i) driver.measure(screen.still, window, false);
        for (int i = 0; i < windows; ++i) driver.measure(screen.redrawn, window, true);
    }

    char dataDir[] = "/tmp/idle-bench-XXXXXX";
    platform::RunOptions options;
    options.resourceDir = KANA_TEST_RESOURCES;
    options.dataDir = mkdtemp(dataDir) ? dataDir : "";
    options.seed = 1;
    IdleProbe app(driver);
    const int status = platform::runDesktop(app, options);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (status != 0) {
        std::fprintf(stderr, "idle_bench: the window loop did not run (status %d)\n", status);
        return 1;
    }

    std::printf("Idle CPU on a still screen, desktop window loop on Xvfb, %d windows of %.1f s\n", windows, window);
    std::printf("(reference: the same loop drawing every frame; target under %.0f %% of a core)\n", TARGET_PERCENT);
    for (const Screen& screen : screens) {
        std::printf("%s screen\n", screen.name);
        print("game, skipping still frames", screen.still.game, "every frame", median(screen.redrawn.game));
        print("", screen.still.game, "target", TARGET_PERCENT);
        print("X server", screen.still.server, "every frame", median(screen.redrawn.server));
        print("game, drawing every frame", screen.redrawn.game, "target", TARGET_PERCENT);
    }
    return 0;
}
