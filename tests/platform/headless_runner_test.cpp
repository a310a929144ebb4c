/*
 * Runs scripts through the headless runner against a small probe game and checks the output, the
 * exit status and the frames stepped. Most tests hand a script to run(), which passes it to
 * platform::runScript with string streams; touches reach ProbeLayer, which records them in the
 * KeyValueStore, and the script's `store` command prints them back. The store and the Director are
 * shared by the whole process, so the fixtures reset the store around their tests. The last tests
 * call platform::runHeadless with a script file instead, which covers startup and shutdown too.
 */
#include "platform/headless/headless_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/app/application.h"
#include "engine/files/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Director;
using engine::KeyValueStore;

// Counts what reaches it in the store, so the script's `store` shows it; the back key ends
// the game.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create() { return engine::initAndAutorelease(new ProbeLayer()); }
    bool init() override {
        if (!Layer::init()) return false;
        listenForTouches();
        listenForKeys();
        return true;
    }
    // Accepts the touch but records nothing: a press shows in the store only through its moves and
    // its end.
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onTouchMoved(engine::Touch*) override { bump("moves"); }
    // Adds to the tap count but overwrites x and y, so the store holds the place of the last touch
    // to end. Rounding matters because the point has been through frame pixels and back: 99.9999
    // must be stored as 100, not cut to 99.
    void onTouchEnded(engine::Touch* touch) override {
        bump("taps");
        KeyValueStore::instance().setIntegerForKey("x", static_cast<int>(std::lround(touch->getLocation().x)));
        KeyValueStore::instance().setIntegerForKey("y", static_cast<int>(std::lround(touch->getLocation().y)));
    }
    void onKeyReleased(engine::KeyCode key) override {
        if (key == engine::KeyCode::BACK) Director::instance().end();
    }

private:
    // A key not yet stored counts from zero. One never bumped has no entry at all, which is why a
    // plain tap prints no `moves` line.
    static void bump(const std::string& key) {
        KeyValueStore& store = KeyValueStore::instance();
        store.setIntegerForKey(key, store.getIntegerForKey(key) + 1);
    }
};

// One layer with one label in the middle of the 750x1334 design area. Tag, position and z are
// spelled out in the dump test's expected line, so they change together. Only the name and the
// text tell one probe scene from another.
engine::Scene* probeScene(const std::string& labelName, const std::string& text) {
    engine::Scene* scene = engine::Scene::create();
    ProbeLayer* layer = ProbeLayer::create();
    engine::Label* label = engine::Label::createWithSystemFont(text, "", 30);
    label->setTag(7);
    label->setName(labelName);
    label->setPosition(375, 667);
    layer->addChild(label, 2);
    scene->addChild(layer);
    return scene;
}

class ProbeApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::instance().runWithScene(probeScene("title", "Kana\nCards"));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // Offers a screen to the script's `open` command by name. The scene is built when the function
    // is called, not when the list is made.
    std::vector<engine::UnreachedScreen> unreachedScreens() const override {
        return {{"Elsewhere", [] { return probeScene("elsewhere", "Out of the way"); }}};
    }
};

class HeadlessRunnerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Counts left by an earlier test would otherwise add to this one's.
        KeyValueStore::instance().reset();
        // Not the design size, so design points and frame pixels differ.
        setFrameSize(1080, 1920);
        // The application is launched by hand here, as runScript is given only the streams and the
        // options. The frame after it has run before a script begins, so tests that count frames
        // take a starting value first.
        app_.applicationDidFinishLaunching();
        frames(1);
    }

    // Returns the runner's status: 0 for a good run, 2 for a bad line. The output streams are
    // emptied on each call, but the scene and the store carry over, so counts add up across runs
    // within one test.
    int run(const std::string& script) {
        std::istringstream in(script);
        out_.str("");
        err_.str("");
        return platform::runScript(in, out_, err_, platform::RunOptions());
    }

    ProbeApplication app_;
    std::ostringstream out_, err_;
};

TEST_F(HeadlessRunnerTest, TapArrivesInDesignPointsAndStoreListsSortedEntries) {
    // 100 design points are about 144 pixels across a frame 1080 wide, so a tap delivered in
    // pixels would not come back as 100.
    EXPECT_EQ(run("tap 100 200\nstore\n"), 0) << err_.str();
    EXPECT_EQ(out_.str(), "taps=1\nx=100\ny=200\n");
}

TEST_F(HeadlessRunnerTest, EdgeCoordinatesCountFromTheLayoutArea) {
    // 1080x2340 shows 1625 points of height, the design area centred: y from -145.5 to 1479.5.
    view_.setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::EXPAND);
    setFrameSize(1080, 2340);
    // The layout's top is at 1479.5, so top-79.5 is 1400; left is 0, so left+100 is 100.
    EXPECT_EQ(run("tap left+100 top-79.5\nstore\n"), 0) << err_.str();
    EXPECT_EQ(out_.str(), "taps=1\nx=100\ny=1400\n");
    // Starts at x 750-50 = 700 and y -145.5+45.5 = -100, below the design area but on the visible
    // one. A drag of zero seconds still makes one move, and the tap of the first run is still in
    // the store, hence two taps.
    EXPECT_EQ(run("drag right-50 bottom+45.5 375 667 0\nstore\n"), 0) << err_.str();
    EXPECT_EQ(out_.str(), "moves=1\ntaps=2\nx=375\ny=667\n");
}

// A frame resized mid-run, as a window's: the edges and the shots follow it.
TEST_F(HeadlessRunnerTest, SizeRefitsTheFrameMidRun) {
    view_.setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::EXPAND);
    const std::string wide = dataDir_ + "/wide.png", tall = dataDir_ + "/tall.png";
    // The first shot is taken at the 1080x1920 of SetUp, the second after the resize. The tap
    // between them lands at y 1400 only if the edges were worked out again for the new frame.
    ASSERT_EQ(run("shot " + wide + "\nsize 1080x2340\ntap left+100 top-79.5\nshot " + tall + "\nstore\n"), 0)
        << err_.str();
    EXPECT_EQ(out_.str(), "taps=1\nx=100\ny=1400\n");
    EXPECT_EQ(view_.getFrameSize(), engine::Size(1080, 2340));
    for (const auto& [path, height] : {std::pair{wide, 1920}, std::pair{tall, 2340}}) {
        // The PNG header: width and height, big-endian, at bytes 16 and 20.
        std::ifstream file(path, std::ios::binary);
        // Unsigned bytes keep the shifts below from extending a sign: 1920 is stored as 0, 0, 7,
        // 128, and 7*256+128 gives it back. The zeros make a missing or short file read as height
        // 0, which fails the check.
        unsigned char header[24] = {};
        file.read(reinterpret_cast<char*>(header), sizeof header);
        EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], height) << path;
    }
}

TEST_F(HeadlessRunnerTest, WaitAndFramesStepTheFixedClock) {
    const std::uint64_t before = Director::instance().getTotalFrames();
    EXPECT_EQ(run("wait 0.5\nframes 3\nwait 0.1\nwait 0\n"), 0) << err_.str();
    // At 60 steps a second, half a second is 30 frames and a tenth is 6; `wait 0` steps none.
    EXPECT_EQ(Director::instance().getTotalFrames() - before, 30u + 3u + 6u);
}

TEST_F(HeadlessRunnerTest, DragMovesEveryFrameAlongTheLine) {
    const std::uint64_t before = Director::instance().getTotalFrames();
    EXPECT_EQ(run("drag 100 100 300 500 0.5\nstore\n"), 0) << err_.str();
    // Half a second gives 30 moves, one a frame, and the touch ends exactly on the target point.
    // The whole drag takes two frames more than its moves.
    EXPECT_EQ(out_.str(), "moves=30\ntaps=1\nx=300\ny=500\n");
    EXPECT_EQ(Director::instance().getTotalFrames() - before, 32u);
}

TEST_F(HeadlessRunnerTest, SeparateTouchCommandsMakeOneTouch) {
    EXPECT_EQ(run("down 10 20\nframes 1\nmove 15 25\nmove 20 30\nup 40 50\nstore\n"), 0) << err_.str();
    // `up` carries its own point: the touch ends at 40, 50 without a third move being counted.
    EXPECT_EQ(out_.str(), "moves=2\ntaps=1\nx=40\ny=50\n");
}

TEST_F(HeadlessRunnerTest, DumpShowsTheTreeOneNodeALine) {
    EXPECT_EQ(run("dump\n"), 0) << err_.str();
    std::istringstream lines(out_.str());
    std::string scene, layer, label, extra;
    std::getline(lines, scene);
    std::getline(lines, layer);
    std::getline(lines, label);
    // The scene, its layer and the label are the whole tree, so a fourth line would be a failure.
    EXPECT_FALSE(std::getline(lines, extra)) << extra;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the text. The same form is used in the checks below.
    EXPECT_EQ(scene.rfind("Scene tag=-1 name=\"\" pos=(0.0,0.0)", 0), 0u) << scene;
    EXPECT_EQ(layer.rfind("  Layer tag=-1 ", 0), 0u) << layer;
    EXPECT_NE(layer.find(" box=(0.0,0.0,750.0,1334.0)"), std::string::npos) << layer;
    // Each level is indented by two more spaces. The line break in the text is printed as a
    // backslash and an n, which keeps the node on one line. The check stops at the box, whose
    // numbers depend on the font.
    EXPECT_EQ(label.rfind("    Label tag=7 name=\"title\" pos=(375.0,667.0) world=(375.0,667.0) visible=1 opacity=255 "
                          "color=(255,255,255) z=2 text=\"Kana\\nCards\" box=(",
                          0),
              0u)
        << label;
}

TEST_F(HeadlessRunnerTest, DumpOfATransitionShowsTheIncomingScene) {
    Director::instance().replaceScene(
        engine::TransitionFade::create(1.0f, probeScene("incoming", "next"), engine::Color3B::BLACK));
    // Two frames are a small part of the one-second fade, so the transition is still the running
    // scene and the incoming one is dumped as its child.
    EXPECT_EQ(run("frames 2\ndump\n"), 0) << err_.str();
    const std::string out = out_.str();
    EXPECT_EQ(out.rfind("TransitionFade ", 0), 0u) << out;
    EXPECT_NE(out.find("\n  Scene "), std::string::npos) << out;
    EXPECT_NE(out.find("name=\"incoming\""), std::string::npos) << out;
}

TEST_F(HeadlessRunnerTest, ShotWritesAPictureOfTheFrame) {
    const std::string path = dataDir_ + "/frame.png";
    ASSERT_EQ(run("shot " + path + "\nframes 1\n"), 0) << err_.str();
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    // The eight bytes that open every PNG file.
    EXPECT_EQ(std::string(signature, sizeof signature), "\x89PNG\r\n\x1a\n");
}

TEST_F(HeadlessRunnerTest, LabelsListTheShownTextsAtTheSizeTheyAreSeen) {
    engine::Node* layer = Director::instance().getRunningScene()->getChildren().front();
    engine::Label* big = engine::Label::createWithSystemFont("big", "", 30);
    // Doubles the seen size, so the font size of 30 must be listed as 60.
    big->setScale(2);
    layer->addChild(big);
    engine::Label* hidden = engine::Label::createWithSystemFont("hidden", "", 30);
    hidden->setVisible(false);
    layer->addChild(hidden);
    engine::Widget* locked = engine::Widget::create();
    // The label inside is still shown, and must be listed as inactive because its parent is
    // disabled.
    locked->setEnabled(false);
    locked->addChild(engine::Label::createWithSystemFont("locked", "", 20));
    layer->addChild(locked);
    layer->addChild(engine::Label::createWithSystemFont("", "", 30));  // nothing to read
    ASSERT_EQ(run("labels\n"), 0) << err_.str();
    std::istringstream lines(out_.str());
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);) listed.push_back(line);
    // One heading and three labels: the hidden label and the empty one are left out.
    ASSERT_EQ(listed.size(), 4u) << out_.str();
    EXPECT_EQ(listed[0], "labels 3");
    const struct {
        const char* start;
        const char* text;
    } cases[] = {  // in the order of drawing: the title has the highest z
        {"label size=60.0 inactive=0 box=(", " text=\"big\""},
        {"label size=20.0 inactive=1 box=(", " text=\"locked\""},
        {"label size=30.0 inactive=0 box=(", " text=\"Kana\\nCards\""},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(listed[i + 1].rfind(cases[i].start, 0), 0u) << listed[i + 1];
        EXPECT_NE(listed[i + 1].find(cases[i].text), std::string::npos) << listed[i + 1];
    }
}

TEST_F(HeadlessRunnerTest, ShotBehindTextLeavesTheGlyphsOut) {
    const std::string drawn = dataDir_ + "/drawn.png", behind = dataDir_ + "/behind.png", again = dataDir_ + "/again.png";
    // All three shots show the same still scene with no frame stepped by the script between them,
    // so any difference comes from the text alone.
    ASSERT_EQ(run("shot " + drawn + "\nshot-behind-text " + behind + "\nshot " + again + "\n"), 0) << err_.str();
    auto bytes = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // An unreadable file comes back as an empty string, so this makes sure there is a picture to
    // compare with.
    ASSERT_FALSE(bytes(drawn).empty());
    EXPECT_NE(bytes(behind), bytes(drawn));  // the title's glyphs are gone
    EXPECT_EQ(bytes(again), bytes(drawn));   // and back for the next shot
}

TEST_F(HeadlessRunnerTest, OpenShowsAScreenNoFlowReaches) {
    // The name is looked up in the application's unreachedScreens(), and the scene found there
    // takes the title's place.
    ASSERT_EQ(run("open Elsewhere\ndump\n"), 0) << err_.str();
    EXPECT_NE(out_.str().find("name=\"elsewhere\""), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("name=\"title\""), std::string::npos) << out_.str();
}

TEST_F(HeadlessRunnerTest, CommentsAndBlankLinesAreSkipped) {
    // Mixes a whole-line comment, an empty line, a line of spaces, comments after commands and a
    // CR LF line end. Any of them taken for a command would end the run with status 2.
    EXPECT_EQ(run("# a whole-line comment\n\n   \ntap 1 2   # after a command\r\nstore # too\n"), 0) << err_.str();
    EXPECT_EQ(out_.str(), "taps=1\nx=1\ny=2\n");
}

TEST_F(HeadlessRunnerTest, QuitEndsTheRun) {
    // Ending by `quit` is a success, and the empty output shows that the `store` after it did not
    // run.
    EXPECT_EQ(run("quit\ntap 1 1\nstore\n"), 0);
    EXPECT_EQ(out_.str(), "");
}

TEST_F(HeadlessRunnerTest, TheGameEndingStopsTheScript) {
    // The back key reaches ProbeLayer, which ends the Director; the runner notices and leaves the
    // remaining commands alone, still with status 0.
    EXPECT_EQ(run("key back\ntap 1 1\nstore\n"), 0);
    EXPECT_TRUE(Director::instance().isEnded());
    EXPECT_EQ(out_.str(), "");
}

TEST_F(HeadlessRunnerTest, BadLineStopsWithItsNumberAndStatusTwo) {
    // Unknown words, missing or extra arguments, text where a number belongs, and well-formed
    // numbers out of range, such as `wait 1e9` or `frames 999999`. `open Nowhere` has the right
    // form, but the application lists no such screen.
    const char* badLines[] = {
        "jump 1",       "wait",         "wait soon",   "wait -1",    "wait 1e9",  "frames 1.5",
        "frames -2",    "frames 999999", "tap 1",        "tap 1 2 3",   "tap x 2",    "down 1",    "move",
        "up 1 2 3",     "drag 1 2 3 4", "drag 1 2 3 4 -1",            "key",       "key menu",
        "dump now",     "store all",    "shot",        "shot a.png b.png",         "quit now",
        "tap middle+1 2", "tap top 2",  "tap top-x 2", "drag 1 2 3 4 top-1",
        "size",         "size 1080",    "size 0x100",  "size 1080x2340 2", "size 20000x10", "size wide",
        "open",         "open Nowhere", "open Elsewhere now",
    };
    for (const char* bad : badLines) {
        EXPECT_EQ(run(std::string("# first\n") + bad + "\nstore\n"), 2) << bad;
        EXPECT_EQ(err_.str().rfind("line 2: ", 0), 0u) << bad << " -> " << err_.str();
        EXPECT_EQ(out_.str(), "") << bad;  // nothing after the bad line ran
    }
}

// The whole runner as the binary uses it: start the application, run a script file, free all.
class RunHeadlessTest : public ::testing::Test {
protected:
    // Built on the plain gtest fixture, because runHeadless sets the engine up and shuts it down
    // itself. The `data` folder is only named here, not created.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kana-runner-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        options_.headless = true;
        options_.resourceDir = KANA_TEST_RESOURCES;
        options_.dataDir = (dir_ / "data").string();
    }
    void TearDown() override {
        // The store outlives the run, so its entries are dropped before the next test.
        KeyValueStore::instance().reset();
        std::filesystem::remove_all(dir_);
    }

    std::string writeScript(const std::string& text) {
        const std::string path = (dir_ / "run.script").string();
        // The temporary stream closes at once, so the script is complete before the runner opens
        // it.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path dir_;
    platform::RunOptions options_;
};

TEST_F(RunHeadlessTest, RunsAScriptFileAndFreesTheScenes) {
    options_.scriptPath = writeScript("tap 375 667\nstore\nquit\n");
    ProbeApplication app;
    ::testing::internal::CaptureStdout();
    // runHeadless prints to the process's standard output rather than to a stream it is given, so
    // the output has to be captured around the call.
    const int status = platform::runHeadless(app, options_);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "taps=1\nx=375\ny=667\n");
    // Shutdown has let go of the scene, while the store has been saved in the data folder.
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "store.plist"));
}

TEST_F(RunHeadlessTest, MissingScriptOrResourcesFail) {
    ProbeApplication app;
    options_.scriptPath = (dir_ / "no-such.script").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(platform::runHeadless(app, options_), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no-such.script"), std::string::npos);

    options_.resourceDir = (dir_ / "no-resources").string();
    // The script path is still the missing one, so status 1 rather than 2 shows that missing
    // resources are reported first.
    EXPECT_EQ(platform::runHeadless(app, options_), 1);
}

}  // namespace
