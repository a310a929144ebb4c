// A label drawn by the real renderer into an offscreen framebuffer: its text, in its colour,
// where it stands, in the very frame that first rasterises it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/frame_change.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "engine/text/label.h"
#include "platform/headless/offscreen_gl.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

constexpr int WIDTH = 240, HEIGHT = 120;

class LabelScreenshot : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!gl_.create(WIDTH, HEIGHT)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 context here";
        frame_.setFrameSize(WIDTH, HEIGHT);
        frame_.setDesignResolutionSize(WIDTH, HEIGHT, ResolutionPolicy::EXACT_FIT);
    }

    // Draws `label` alone on black and reads the frame back (top row first).
    void shoot(Label* label) {
        Renderer* renderer = gl_.renderer();
        renderer->beginFrame(Size(WIDTH, HEIGHT), Color4F(0, 0, 0, 1));
        RenderContext context(renderer, frame_);
        label->visit(context, Mat4::identity());
        renderer->endFrame();
        int width = 0, height = 0;
        ASSERT_TRUE(renderer->readPixels(pixels_, width, height));
        ASSERT_EQ(width, WIDTH);
        ASSERT_EQ(height, HEIGHT);
        gl_.writePNG(::testing::TempDir() + "label_screenshot.png");
    }
    // Pixel at (x, y) in points from the bottom-left corner.
    const std::uint8_t* at(int x, int y) const {
        return &pixels_[(static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + x) * 4];
    }

    platform::OffscreenGL gl_;
    View frame_;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(LabelScreenshot, TextIsDrawnInItsColourInsideItsBox) {
    Label* label = Label::createWithSystemFont("カナ Kana", "", 40);
    label->setTextColor(Color4B(255, 40, 0, 255));
    label->setPosition(Vec2(WIDTH / 2.0f, HEIGHT / 2.0f));
    clearFrameChanged();
    shoot(label);
    if (HasFatalFailure()) return;
    // Its glyphs went into the atlas during this draw and show in it: no other frame is needed.
    EXPECT_FALSE(isFrameChanged());

    Rect box = label->getBoundingBox();
    int solid = 0, outside = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint8_t* p = at(x, y);
            bool lit = p[0] > 8 || p[1] > 8 || p[2] > 8;
            bool inside = x >= box.minX() - 2 && x <= box.maxX() + 2 && y >= box.minY() - 2 && y <= box.maxY() + 2;
            if (lit && !inside) ++outside;
            // Fully covered pixels show the colour itself; edges are the colour faded.
            if (p[0] > 240 && p[1] > 30 && p[1] < 50 && p[2] < 8) ++solid;
            if (lit) {
                EXPECT_LE(p[2], 8) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(solid, 150);
    EXPECT_EQ(outside, 0);
}

}  // namespace
