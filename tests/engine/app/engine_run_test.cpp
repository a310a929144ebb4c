// The one start, frame and shutdown that every backend and the fixture share.
#include "engine/app/engine_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/ref_counted.h"
#include "engine/files/key_value_store.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

constexpr const char* kAtlas = "Juego/botonesMenu.plist";
constexpr const char* kFrame = "boton00.png";

using EngineRun = testing_support::EngineTest;

// What a backend leaves behind after its last frame is what it must not keep: no scene, no
// cached frame or texture (they hold GL handles of a context about to go), no view.
TEST_F(EngineRun, ShutdownFreesTheScenesAndCachesAndForgetsTheView) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(kAtlas));
    const engine::RefPtr<engine::Texture> texture = frames.getSpriteFrameByName(kFrame)->getTexture();
    const engine::RefPtr<engine::Scene> scene = runEmptyScene();

    engine::shutDownEngine();

    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getView(), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName(kFrame), nullptr);
    EXPECT_EQ(texture->referenceCount(), 1u) << "the cache still holds the texture";
    EXPECT_EQ(scene->referenceCount(), 1u) << "the director still holds the scene";
}

// A second run in the same process (a new backend start, the next test) sees none of the
// first one: no scene, and the saved values of its own data directory.
TEST_F(EngineRun, StartBeginsAFreshRunInItsOwnDataDirectory) {
    engine::KeyValueStore::instance().setIntegerForKey("level", 7);
    runEmptyScene();
    const std::string other = dataDir_ + "other/";
    std::filesystem::create_directories(other);

    engine::startEngine(view_, KANA_TEST_RESOURCES, other);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
    EXPECT_EQ(engine::Director::instance().getView(), &view_);
    EXPECT_EQ(engine::KeyValueStore::instance().getIntegerForKey("level"), 0);

    engine::startEngine(view_, KANA_TEST_RESOURCES, dataDir_);
    EXPECT_EQ(engine::KeyValueStore::instance().getIntegerForKey("level"), 7);
}

TEST_F(EngineRun, FixedStepsStopOnceTheGameHasEnded) {
    engine::Director& director = engine::Director::instance();
    runEmptyScene();
    const std::uint64_t before = director.getTotalFrames();
    engine::fixedSteps(3);
    EXPECT_EQ(director.getTotalFrames(), before + 3);
    director.end();
    engine::fixedSteps(3);
    EXPECT_EQ(director.getTotalFrames(), before + 3);
}

}  // namespace
