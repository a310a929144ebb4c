#include "engine/render/view.h"

#include <gtest/gtest.h>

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

TEST(ViewTest, AnEmptyFrameKeepsTheLastFit) {
    engine::View view;
    view.setFrameSize(1500, 2668);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::EXACT_FIT);
    view.setFrameSize(0, 0);  // a minimised window
    EXPECT_EQ(view.getFrameSize(), Size(1500, 2668));
    EXPECT_FLOAT_EQ(view.getScaleX(), 2);
}

}  // namespace
