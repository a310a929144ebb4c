#pragma once
// Screenshot fixture: the engine fixture's scene drawn by the real renderer into an offscreen
// OpenGL ES 2.0 framebuffer, read back as pixels. A 375x667 frame shows the 750x1334 design
// area at half size. Skips when no EGL context can be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "platform/headless/offscreen_gl.h"
#include "tests/support/engine_test.h"

namespace render_test {

struct Pixel {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Pixel a, Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend std::ostream& operator<<(std::ostream& os, Pixel p) {
        return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
    }
};

// Colour channels within 3 of each other: rounding of premultiplied blending differs by a unit or two.
inline ::testing::AssertionResult near(Pixel expected, Pixel actual) {
    auto close = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
    if (close(expected.r, actual.r) && close(expected.g, actual.g) && close(expected.b, actual.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << expected << ", drew " << actual;
}

// Straight RGBA pixels, top row first, for textures made by a test.
inline engine::Texture* textureOf(int width, int height, const std::vector<engine::Color4B>& pixels) {
    std::vector<std::uint8_t> rgba;
    for (const engine::Color4B& c : pixels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return engine::Texture::createWithRGBA(width, height, rgba.data());
}

// A texture's pixels (premultiplied RGBA, top row first) as plain bytes to compare and print.
inline std::vector<std::uint8_t> bytesOf(const engine::Texture& texture) {
    return std::vector<std::uint8_t>(texture.pixels().begin(), texture.pixels().end());
}

class OffscreenSceneTest : public testing_support::EngineTest {
protected:
    static constexpr int FRAME_WIDTH = 375, FRAME_HEIGHT = 667;

    void SetUp() override {
        EngineTest::SetUp();
        setFrameSize(FRAME_WIDTH, FRAME_HEIGHT);
        if (!gl_.create(FRAME_WIDTH, FRAME_HEIGHT)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 context here";
        engine::Director::instance().setRenderer(gl_.renderer());
    }
    void TearDown() override {
        // Scenes (and their textures) go while the context is current.
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(&renderer_);
        EngineTest::TearDown();
    }

    // Runs `scene` in place of any earlier one.
    void present(engine::Scene* scene) {
        engine::Director::instance().reset();
        runScene(scene);
    }
    // Draws the running scene and keeps its pixels.
    void shoot() {
        engine::Director::instance().drawScene();
        ASSERT_TRUE(gl_.renderer()->readPixels(pixels_, width_, height_));
    }
    // The pixel under a design point.
    Pixel at(engine::Vec2 design) const {
        engine::Vec2 p = view_.designToPixel(design);
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
        const std::uint8_t* rgba = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {rgba[0], rgba[1], rgba[2]};
    }
    std::size_t drawCalls() { return gl_.renderer()->drawCallsLastFrame(); }

    platform::OffscreenGL gl_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace render_test
