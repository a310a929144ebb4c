#include "tests/support/engine_test.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/app/engine_run.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace testing_support {

namespace {

constexpr float DESIGN_WIDTH = 750, DESIGN_HEIGHT = 1334;

// A directory of its own for every test, so no test sees another's saved files.
// One folder per test process with a data directory per test inside it, so that whatever a
// test finds just outside its data directory was put there by that test and not by another run.
std::filesystem::path processDirectory() {
    return std::filesystem::temp_directory_path() / ("kana-tests-" + std::to_string(getpid()));
}

std::string freshDataDirectory() {
    static int counter = 0;
    const std::filesystem::path dir = processDirectory() / std::to_string(++counter);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

engine::EventDispatcher& events() { return engine::Director::instance().getEventDispatcher(); }

}  // namespace

void EngineTest::SetUp() {
    view_.setFrameSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    view_.setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::EXACT_FIT);
    dataDir_ = freshDataDirectory();
    engine::startEngine(view_, KANA_TEST_RESOURCES, dataDir_);
    engine::Director::instance().setRenderer(&renderer_);
    engine::Random::clearFixedSeed();
    engine::Random::seed(1);
}

void EngineTest::TearDown() {
    engine::shutDownEngine();
    engine::KeyValueStore::instance().reset();
    engine::FileUtils::instance().setWritablePath("");
    std::error_code ignored;
    std::filesystem::remove_all(processDirectory(), ignored);
}

void EngineTest::runScene(engine::Scene* scene) {
    engine::Director::instance().runWithScene(scene);
    frames(1);
}

engine::Scene* EngineTest::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    return scene;
}

void EngineTest::frames(int count) { engine::fixedSteps(count); }

void EngineTest::advance(float seconds) { frames(static_cast<int>(std::lround(seconds / engine::kFixedStep))); }

void EngineTest::touchDown(engine::Vec2 point, int id) { events().touchBegan(id, view_.designToPixel(point)); }

void EngineTest::touchMove(engine::Vec2 point, int id) { events().touchMoved(id, view_.designToPixel(point)); }

void EngineTest::touchUp(engine::Vec2 point, int id) { events().touchEnded(id, view_.designToPixel(point)); }

void EngineTest::tap(engine::Vec2 point) {
    touchDown(point);
    frames(1);
    touchUp(point);
    frames(1);
}

void EngineTest::keyBack() { events().keyReleased(engine::KeyCode::BACK); }

void EngineTest::setFrameSize(float width, float height) { view_.setFrameSize(width, height); }

}  // namespace testing_support
