#include "engine/render/view.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/base/frame_change.h"

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

struct FitCase {
    const char* what;
    Size frame;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Size visible;
    Vec2 viewportOrigin;
};

// Fitting the 750x1334 design area onto the frames of real devices.
TEST(ViewTest, PoliciesGiveTheirScalesVisibleSizeAndViewport) {
    const FitCase cases[] = {
        {"exact fit, design aspect", {1500, 2668}, ResolutionPolicy::EXACT_FIT, 2, 2, {750, 1334}, {0, 0}},
        {"exact fit, tablet", {1536, 2048}, ResolutionPolicy::EXACT_FIT, 2.048f, 2048 / 1334.f, {750, 1334}, {0, 0}},
        {"exact fit, tall phone", {1080, 2340}, ResolutionPolicy::EXACT_FIT, 1.44f, 2340 / 1334.f, {750, 1334}, {0, 0}},
        {"show all, tablet", {1536, 2048}, ResolutionPolicy::SHOW_ALL, 2048 / 1334.f, 2048 / 1334.f, {750, 1334},
         {(1536 - 750 * 2048 / 1334.f) / 2, 0}},
        {"fixed width, tall phone", {1080, 2340}, ResolutionPolicy::FIXED_WIDTH, 1.44f, 1.44f, {750, 1625}, {0, 0}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::View view;
        view.setFrameSize(c.frame.width, c.frame.height);
        view.setDesignResolutionSize(750, 1334, c.policy);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(view.getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(view.getVisibleSize().height, c.visible.height);
        EXPECT_EQ(view.getVisibleOrigin(), Vec2());
        const engine::Rect safe = view.getSafeAreaRect();
        EXPECT_EQ(safe.origin, Vec2());
        EXPECT_EQ(safe.size, view.getVisibleSize());
        EXPECT_NEAR(view.getViewportRect().minX(), c.viewportOrigin.x, 1e-3f);
        EXPECT_NEAR(view.getViewportRect().minY(), c.viewportOrigin.y, 1e-3f);
    }
}

TEST(ViewTest, PixelsAndDesignPointsConvertBothWaysWithYFlipped) {
    engine::View view;
    view.setFrameSize(1536, 2048);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    const float scale = 2048 / 1334.f, border = (1536 - 750 * scale) / 2;
    const Vec2 topLeftOfDesign = view.designToPixel(Vec2(0, 1334));
    EXPECT_NEAR(topLeftOfDesign.x, border, 1e-3f);
    EXPECT_NEAR(topLeftOfDesign.y, 0, 1e-3f);
    const Vec2 point(123, 456);
    const Vec2 back = view.pixelToDesign(view.designToPixel(point));
    EXPECT_NEAR(back.x, point.x, 1e-3f);
    EXPECT_NEAR(back.y, point.y, 1e-3f);
}

struct ExpandCase {
    Size frame;
    float scale;
    engine::Rect visible, safe;  // design points
};

// Expanding keeps one scale and the design area centred; the visible area is the whole frame,
// the safe area at most 3:4 of it.
TEST(ViewTest, ExpandShowsTheWholeFrameAroundTheCentredDesign) {
    const ExpandCase cases[] = {
        {{750, 1334}, 1, {0, 0, 750, 1334}, {0, 0, 750, 1334}},
        {{1080, 2340}, 1.44f, {0, -145.5f, 750, 1625}, {0, -145.5f, 750, 1625}},
        {{1536, 2048}, 2048 / 1334.f, {-125.25f, 0, 1000.5f, 1334}, {-125.25f, 0, 1000.5f, 1334}},
        {{1920, 1080}, 1080 / 1334.f, {375 - 960 * 1334 / 1080.f, 0, 1920 * 1334 / 1080.f, 1334},
         {-125.25f, 0, 1000.5f, 1334}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        engine::View view;
        view.setWidestSafeArea(0.75f);
        view.setFrameSize(c.frame.width, c.frame.height);
        view.setDesignResolutionSize(750, 1334, ResolutionPolicy::EXPAND);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scale);
        const engine::Rect safe = view.getSafeAreaRect();
        for (auto [got, want] : {std::pair{view.getVisibleOrigin().x, c.visible.minX()},
                                 {view.getVisibleOrigin().y, c.visible.minY()},
                                 {view.getVisibleSize().width, c.visible.size.width},
                                 {view.getVisibleSize().height, c.visible.size.height}, {safe.minX(), c.safe.minX()},
                                 {safe.minY(), c.safe.minY()}, {safe.size.width, c.safe.size.width},
                                 {safe.size.height, c.safe.size.height}})
            EXPECT_NEAR(got, want, 0.01f);
        const Vec2 centre = view.designToPixel(Vec2(375, 667));
        EXPECT_NEAR(centre.x, c.frame.width / 2, 0.01f);
        EXPECT_NEAR(centre.y, c.frame.height / 2, 0.01f);
    }
}

// A new frame size changes every pixel, so the next frame is drawn even on a still screen.
TEST(ViewTest, AResizeAsksForTheNextFrame) {
    engine::View view;
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::EXPAND);
    engine::clearFrameChanged();
    view.setFrameSize(1080, 2340);
    EXPECT_TRUE(engine::isFrameChanged());
}

TEST(ViewTest, AnEmptyFrameKeepsTheLastFit) {
    engine::View view;
    view.setFrameSize(1500, 2668);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::EXACT_FIT);
    view.setFrameSize(0, 0);  // a minimised window
    EXPECT_EQ(view.getFrameSize(), Size(1500, 2668));
    EXPECT_FLOAT_EQ(view.getScaleX(), 2);
}

}  // namespace
