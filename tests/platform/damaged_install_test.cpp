// The install check's three ways into the game give one outcome: checked on the spot, taken
// from the worker started with the launch preloads, and checked after the first frame (the
// build without threads). A damaged file is named on screen and in one log line; a whole
// install runs the application.
#include "platform/damaged_install.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/sha256.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "platform/startup.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using engine::Director;

// A layer whose class name no other layer here shares: finding "MarkerLayer" on screen proves the
// application's own scene runs.
class MarkerLayer : public engine::Layer {
public:
    static MarkerLayer* create() { return engine::initAndAutorelease(new MarkerLayer()); }
    const char* className() const override { return "MarkerLayer"; }
};

// Stands in for the game: launching it puts one MarkerLayer on screen, the sign shownLayer() looks
// for.
class MarkerApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(MarkerLayer::create());
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
};

// The class of the running scene's first layer.
std::string shownLayer() {
    // With no running scene, or one without children, the answer is an empty string, so a test
    // that got no scene fails on a comparison instead of dereferencing null.
    const engine::Scene* scene = Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren().front()->className();
}

// How a backend starts the game: `start` before the first frame, then `afterFirstFrame` (if any).
struct Way {
    // Becomes the first half of the test's name, so it may hold only letters and digits.
    const char* name;
    std::function<bool(engine::Application&, const platform::RunOptions&)> start;
    // nullptr makes an empty std::function; the test asks whether it is set before calling it.
    std::function<void(const platform::RunOptions&)> afterFirstFrame;
};

// The test cases below refer to these entries by index and keep pointers to them, so the order
// matters and the array must outlive the cases.
const Way kWays[] = {
    {"CheckedOnTheSpot", platform::startGame, nullptr},
    {"TakenFromTheLaunchPreloads",
     [](engine::Application& app, const platform::RunOptions& options) {
         // The preloads have to start before startGame, or there would be no worker result for it
         // to take.
         platform::startPreloads(app, options);
         return platform::startGame(app, options);
     },
     nullptr},
    {"CheckedAfterTheFirstFrame", platform::startGameBeforeTheCheck, platform::checkInstallNow},
};

struct Case {
    const Way* way;
    bool damaged;
};

// EngineTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DamagedInstallTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder;
        // remove_all clears what an earlier process with the same id left.
        folder_ = fs::temp_directory_path() / ("kana-install-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Font");
        write("Font/a.ttf", "not really a font");
        write("words.txt", "hiragana katakana");
        // Each manifest line is computed from the file on disk, so both files must be written
        // first. A test that damages one later leaves the manifest describing the whole text.
        std::ofstream(folder_ / "manifest") << line("Font/a.ttf") << line("words.txt") << "2 files\n";
        options_.resourceDir = folder_.string();
    }
    void TearDown() override {
        fs::remove_all(folder_);
        EngineTest::TearDown();
    }

    // Replaces the file's old text. The temporary stream closes at the end of the statement, so
    // the bytes are on disk before anything reads them.
    void write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }
    std::string line(const std::string& file) {
        // Builds one manifest entry, hash, size and path; for words.txt the size is 17.
        std::ifstream in(folder_ / file);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        return engine::sha256Hex({text.begin(), text.end()}) + " " + std::to_string(text.size()) + " " + file + "\n";
    }

    fs::path folder_;
    platform::RunOptions options_;
};

TEST_P(DamagedInstallTest, TheDamagedFileIsNamedOnceAndAWholeInstallRunsTheGame) {
    const Way& way = *GetParam().way;
    // Same size, other bytes: only the hash finds it.
    if (GetParam().damaged) write("words.txt", "hiragana katakanA");
    MarkerApplication app;
    // Capturing begins before the start, since two of the ways may log the damage there.
    engine::LogCapture log;
    ASSERT_TRUE(way.start(app, options_));
    frames(1);
    if (way.afterFirstFrame) way.afterFirstFrame(options_);
    frames(1);
    if (!GetParam().damaged) {
        EXPECT_EQ(shownLayer(), "MarkerLayer");
        EXPECT_TRUE(log.lines().empty());
        return;
    }
    EXPECT_EQ(shownLayer(), "DamagedInstallLayer");
    // Must stop the test on failure, as the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "main: the game's file \"words.txt\" is missing or damaged: install the game again");
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // Joins way and state, as in "CheckedOnTheSpotDamaged".
    return std::string(info.param.way->name) + (info.param.damaged ? "Damaged" : "Whole");
}

// Pairs each way with a whole and a damaged install.
INSTANTIATE_TEST_SUITE_P(Ways, DamagedInstallTest,
                         ::testing::Values(Case{&kWays[0], false}, Case{&kWays[0], true}, Case{&kWays[1], false},
                                           Case{&kWays[1], true}, Case{&kWays[2], false}, Case{&kWays[2], true}),
                         caseName);

}  // namespace
