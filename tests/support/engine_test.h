#pragma once
// A fixture for tests that run the engine without a window: a 750x1334 frame with the
// design area fitted exactly, a null renderer, the build's resources on the search path, a
// fresh writable directory per test, and a fixed-step clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"

namespace engine {
class Scene;
}

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `scene` as the first scene and steps one frame so it is entered.
    void runScene(engine::Scene* scene);
    // Runs an empty scene for tests that place their own nodes on it.
    engine::Scene* runEmptyScene();
    // Steps the director by whole 1/60 s frames.
    void frames(int count);
    void advance(float seconds);  // rounds to whole frames
    // Touch input in design points (converted to frame pixels like the platform would).
    void touchDown(engine::Vec2 point, int id = 0);
    void touchMove(engine::Vec2 point, int id = 0);
    void touchUp(engine::Vec2 point, int id = 0);
    void tap(engine::Vec2 point);  // down, one frame, up, one frame
    void keyBack();

    // A frame size other than 750x1334 (refits the design area exactly).
    void setFrameSize(float width, float height);

    engine::View view_;
    engine::NullRenderer renderer_;
    std::string dataDir_;
};

}  // namespace testing_support
