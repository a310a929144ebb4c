// Particle systems: definition files, emission over time, gravity, node space and the preset.
#include "engine/nodes/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

// Runs particle systems in a real scene with the test renderer, which keeps the drawn batches so
// that positions and blending can be read back. A test creates a system, hands it to sceneWith(),
// moves time with advance() and then looks at the system or at what was drawn.
class ParticleTest : public testing_support::EngineTest {
protected:
    // Adds the separator only when dataDir_ does not already end in one, so an empty data
    // directory gives a path starting with a slash.
    std::string inData(const std::string& name) const {
        return dataDir_ + (!dataDir_.empty() && dataDir_.back() == '/' ? "" : "/") + name;
    }
    // The system has to be in the running scene before advance() can have an effect on it. The
    // scene is returned for tests that look at its children.
    Scene* sceneWith(Node* node) {
        Scene* scene = Scene::create();
        scene->addChild(node);
        runScene(scene);
        return scene;
    }
    // Centre of the first particle drawn, in frame pixels (1:1 with design points here).
    Vec2 firstParticle() {
        // Draws first, so the batches show the present state and not that of an earlier frame.
        Director::instance().drawScene();
        // With nothing drawn the result is (-1, -1), far from the positions the tests expect, so
        // they fail with a clear number and never index an empty list.
        if (renderer_.batches().empty() || renderer_.batches()[0].quads.empty()) return Vec2(-1, -1);
        // Corners 0 and 3 lie opposite each other, so their average is the middle of the quad
        // whatever the particle's size.
        const Quad& q = renderer_.batches()[0].quads[0];
        return Vec2((q.corners[0].x + q.corners[3].x) / 2, (q.corners[0].y + q.corners[3].y) / 2);
    }
};

TEST_F(ParticleTest, DefinitionFileGivesTheGravityModeSettings) {
    std::vector<std::uint8_t> png = FileUtils::instance().getData("Juego/circulo.png");
    // The picture is copied beside the definition because the definition names it without a
    // folder. It is found only if the loader looks in the definition's own folder.
    ASSERT_TRUE(FileUtils::instance().writeDataAtomically(inData("spark.png"), std::string(png.begin(), png.end())));
    ValueMap d{{"maxParticles", 50},          {"duration", 0.5},           {"particleLifespan", 2.0},
               {"particleLifespanVariance", 0.5}, {"speed", 120},          {"speedVariance", 5},
               {"angle", 270},                {"angleVariance", 10},       {"gravityx", 3},
               {"gravityy", -40},             {"startParticleSize", 20},   {"finishParticleSize", 5},
               {"startColorRed", 1.0},        {"startColorGreen", 0.5},    {"startColorBlue", 0.0},
               {"startColorAlpha", 1.0},      {"finishColorAlpha", 0.0},   {"startColorVarianceBlue", 0.25},
               {"blendFuncSource", 770},      {"blendFuncDestination", 1}, {"textureFileName", "spark.png"}};
    ASSERT_TRUE(writeDictionaryFile(d, inData("sparks.plist")));

    ParticleSystem* system = ParticleSystem::create(inData("sparks.plist"));
    ASSERT_NE(nullptr, system);
    const ParticleConfig& c = system->config();
    EXPECT_EQ(50, c.totalParticles);
    EXPECT_FLOAT_EQ(0.5f, c.duration);
    EXPECT_FLOAT_EQ(2, c.life);
    EXPECT_FLOAT_EQ(0.5f, c.lifeVar);
    // 50 particles that live 2 seconds each need 50 / 2 = 25 new ones a second.
    EXPECT_FLOAT_EQ(25, c.emissionRate);  // as many a second as keep the system full
    EXPECT_FLOAT_EQ(120, c.speed);
    EXPECT_FLOAT_EQ(270, c.angle);
    EXPECT_EQ(Vec2(3, -40), c.gravity);
    EXPECT_FLOAT_EQ(20, c.startSize);
    EXPECT_FLOAT_EQ(5, c.endSize);
    EXPECT_EQ(Color4F(1, 0.5f, 0, 1), c.startColor);
    // Only the blue variance is in the file, and it has to land in the blue channel of the
    // variance, not in the start colour.
    EXPECT_FLOAT_EQ(0.25f, c.startColorVar.b);
    EXPECT_FLOAT_EQ(0, c.endColor.a);
    EXPECT_TRUE(c.additive);
    ASSERT_NE(nullptr, system->getTexture());
    EXPECT_EQ(256, system->getTexture()->getPixelsWide());  // found next to the definition
}

TEST_F(ParticleTest, MissingFilesAreLogged) {
    {
        // This capture ends with its block, so the next one starts empty and can only hold what
        // the second load logged.
        LogCapture log;
        EXPECT_EQ(nullptr, ParticleSystem::create("Particle/none.plist"));
        EXPECT_FALSE(log.lines().empty());
    }
    ASSERT_TRUE(writeDictionaryFile(ValueMap{{"textureFileName", "gone.png"}},
                                                          inData("bare.plist")));
    LogCapture log;
    ParticleSystem* system = ParticleSystem::create(inData("bare.plist"));
    // A missing definition gives null, but a missing texture does not: the system is still made
    // and can be drawn.
    ASSERT_NE(nullptr, system);
    EXPECT_TRUE(log.contains("gone.png"));
    EXPECT_NE(nullptr, system->getTexture());  // the built-in dot instead
}

TEST_F(ParticleTest, EmitsForItsDurationThenRemovesItself) {
    ParticleConfig c;
    c.totalParticles = 100;
    c.emissionRate = 10;
    c.life = 0.5f;
    c.duration = 1;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setAutoRemoveOnFinish(true);
    Scene* scene = sceneWith(system);
    advance(0.3f);
    // 10 a second for 0.3 seconds gives 3. The tolerance of 1 allows for where the emission falls
    // between frames.
    EXPECT_NEAR(3, static_cast<int>(system->getParticleCount()), 1);
    advance(0.6f);
    EXPECT_NEAR(5, static_cast<int>(system->getParticleCount()), 1);  // half a second's worth alive
    EXPECT_TRUE(system->isActive());
    advance(0.3f);
    // 1.2 seconds have passed, more than the duration of 1, so emission has stopped although the
    // last particles are still alive.
    EXPECT_FALSE(system->isActive());
    advance(0.6f);
    // The last particle is born at about 1 second and dies by 1.5; at 1.8 the system is empty and
    // has left the scene. The scene is asked because the system may not outlive its removal.
    EXPECT_EQ(0u, scene->getChildrenCount());
}

TEST_F(ParticleTest, FullSystemEmitsNoMore) {
    ParticleConfig c;
    c.totalParticles = 4;
    c.emissionRate = 100;
    c.life = 10;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    sceneWith(system);
    advance(1);
    // One second at this rate would give 100 particles. With a life of 10 seconds none dies to
    // make room, so the count stays at exactly 4.
    EXPECT_EQ(4u, system->getParticleCount());
}

// Numbers out of every range: the count is capped, a NaN colour draws as no colour, and a
// factor beyond int is no additive blending (each would otherwise be undefined behaviour).
TEST_F(ParticleTest, DamagedDefinitionsAreClampedBeforeUse) {
    const double nan = std::nan("");
    // The last field is the particle count expected after clamping. Too large a number becomes
    // 10000 and a negative one 0, while a NaN, which compares false with any bound, ends at 100.
    const struct Case {
        const char* name;
        ValueMap definition;
        int particles;
    } cases[] = {
        {"a billion", {{"maxParticles", 1e9}, {"particleLifespan", 10.0}}, 10000},
        {"beyond int", {{"maxParticles", 1e30}, {"blendFuncDestination", 1e30}, {"emitterType", -1e30}}, 10000},
        {"negative", {{"maxParticles", -5e12}}, 0},
        {"not a number", {{"maxParticles", nan}, {"startColorRed", nan}, {"finishColorAlpha", nan},
                          {"startColorVarianceGreen", nan}, {"blendFuncDestination", nan}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name is used for each case, so create() has to read the file again and not
        // keep an earlier definition.
        ASSERT_TRUE(writeDictionaryFile(c.definition, inData("damaged.plist")));
        ParticleSystem* system = ParticleSystem::create(inData("damaged.plist"));
        ASSERT_NE(nullptr, system);
        EXPECT_EQ(c.particles, system->config().totalParticles);
        EXPECT_FALSE(system->config().additive);
        sceneWith(system);
        // Reading the config would not show a bad number used later, so each system also emits for
        // two seconds and is drawn.
        advance(2);
        EXPECT_LE(system->getParticleCount(), 10000u);
        Director::instance().drawScene();
    }
    ParticleConfig huge;
    huge.totalParticles = 1000000000;
    // A config built in code meets the same cap as one read from a file, so the limit does not
    // depend on the file reader.
    EXPECT_EQ(10000, ParticleSystem::createWithConfig(huge)->config().totalParticles);
}

TEST_F(ParticleTest, ParticlesFallInTheSystemsSpace) {
    ParticleConfig c;
    c.totalParticles = 1;
    c.emissionRate = 100;
    c.life = 10;
    // With no starting speed, gravity alone moves the particle, and x must stay at the system's
    // 300.
    c.speed = 0;
    c.gravity = Vec2(0, -100);
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->setPosition(Vec2(300, 600));
    sceneWith(system);
    advance(1);
    Vec2 fallen = firstParticle();
    EXPECT_NEAR(300, fallen.x, 0.5);
    // After one second the fall is 100 * 1 * 1 / 2 = 50, so y goes from 600 to 550. The particle
    // is born about a hundredth of a second late and moves in steps, hence the tolerance of 3.
    EXPECT_NEAR(550, fallen.y, 3);  // half of g t squared
    system->setPosition(Vec2(400, 600));
    // No time is advanced between the two draws, so the shift from 300 to 400 can come only from
    // the system's new position.
    EXPECT_NEAR(400, firstParticle().x, 0.5);  // the particle moves with its system
}

TEST_F(ParticleTest, FlowerPresetGlowsAdditively) {
    ParticleSystem* flower = ParticleSystem::createFlower();
    ASSERT_NE(nullptr, flower);
    EXPECT_TRUE(flower->config().additive);
    EXPECT_NE(nullptr, flower->getTexture());
    sceneWith(flower);
    // A new system has no particles yet; half a second lets enough appear both for the count and
    // for a batch to be drawn.
    advance(0.5f);
    EXPECT_GT(flower->getParticleCount(), 10u);
    Director::instance().drawScene();
    ASSERT_FALSE(renderer_.batches().empty());
    // The last batch is read because the flower is the only node added to the scene. This shows
    // that the config's additive flag really reaches the renderer.
    EXPECT_EQ(BlendMode::ADDITIVE, renderer_.batches().back().blend);
}

}  // namespace
