// Fitting the design area onto frames of other shapes, and the points screens lay out by.
#include <cmath>

#include "base/multi_resolucion.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "tests/support/engine_test.h"

namespace {

using engine::ResolutionPolicy;
using engine::Vec2;

class ScreenFittingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The rectangle is static, so without this reset the layout area of one test would still
        // be there in the next.
        VisibleRect::s_visibleRect = engine::Rect();
    }
    // The frame size has to be set first, because the policy is chosen from the frame's shape:
    // with exactFit false, 1536x2048 ends in SHOW_ALL and 1080x2340 in FIXED_WIDTH.
    void fit(float width, float height, bool exactFit) {
        setFrameSize(width, height);
        MultiResolucion::inicialization(750, 1334, exactFit);
    }
};

// Compares in design points, to a thousandth, and labels the axis. A failure is reported at these
// lines, so callers that loop over cases need SCOPED_TRACE to tell which case it was.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

struct FrameCase {
    float width, height;
    bool exactFit;
    ResolutionPolicy policy;
};

TEST_F(ScreenFittingTest, EveryPolicyKeepsOneScaleSoCirclesStayRound) {
    // With exactFit every shape gives EXPAND. Without it the aspect decides: 1080/2340 is 0.46,
    // narrower than the design's 750/1334 = 0.56, and gives FIXED_WIDTH, while 1536/2048 = 0.75 is
    // wider and gives SHOW_ALL.
    const FrameCase cases[] = {
        {1500, 2668, true, ResolutionPolicy::EXPAND},      {1536, 2048, true, ResolutionPolicy::EXPAND},
        {1080, 2340, true, ResolutionPolicy::EXPAND},      {1920, 1080, true, ResolutionPolicy::EXPAND},
        {1536, 2048, false, ResolutionPolicy::SHOW_ALL},   {1080, 2340, false, ResolutionPolicy::FIXED_WIDTH},
        {750, 1334, false, ResolutionPolicy::SHOW_ALL},  // equal aspect: show all
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " exact " << c.exactFit);
        fit(c.width, c.height, c.exactFit);
        EXPECT_EQ(view_.getResolutionPolicy(), c.policy);
        EXPECT_FLOAT_EQ(view_.getScaleX(), view_.getScaleY());
        const Vec2 factor = MultiResolucion::CalcularScaleFactor();
        EXPECT_FLOAT_EQ(factor.x, 1);
        EXPECT_NEAR(factor.y, 1, 1e-6);
    }
}

struct LayoutCase {
    float width, height;
    engine::Rect visible;  // where screens lay out, in design points
};

// Taller frames show more height, wider ones more width up to 3:4; the design area stays centred,
// so the centre of the layout and of the whole frame is always (375, 667).
TEST_F(ScreenFittingTest, FillingLaysOutInTheFrameUpToThreeByFour) {
    // The smaller of the two frame-to-design ratios is the scale. For 1080x2340 it is 1080/750 =
    // 1.44, so 2340/1.44 = 1625 points are visible in height; the 291 beyond 1334 are split
    // evenly, which puts the origin at -145.5. For 1536x2048 the height decides, and the width
    // becomes 1334 * 3/4 = 1000.5, with 125.25 extra on each side. 1920x1080 is wider than 3:4, so
    // its layout stops at the same 1000.5.
    const LayoutCase cases[] = {
        {750, 1334, {0, 0, 750, 1334}},
        {1080, 2340, {0, -145.5f, 750, 1625}},
        {1080, 2400, {0, -166.3333f, 750, 1666.6667f}},
        {1536, 2048, {-125.25f, 0, 1000.5f, 1334}},
        {1920, 1080, {-125.25f, 0, 1000.5f, 1334}},  // the sides beyond 3:4 show only backgrounds
        {450, 800, {-0.1875f, 0, 750.375f, 1334}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        fit(c.width, c.height, true);
        // The fixture clears the rectangle once per test, not once per case, so a rectangle left
        // over from the previous frame would fail here from the second case on.
        const engine::Rect visible = VisibleRect::getVisibleRect();
        expectNear(visible.origin, c.visible.origin);
        EXPECT_NEAR(visible.size.width, c.visible.size.width, 0.01);
        EXPECT_NEAR(visible.size.height, c.visible.size.height, 0.01);
        expectNear(VisibleRect::center(), {375, 667});
        expectNear(VisibleRect::centerREAL(), {375, 667});
        expectNear(VisibleRect::rightTop(), {c.visible.maxX(), c.visible.maxY()});
    }
}

// The whole frame, not only the layout area, is what backgrounds cover.
TEST_F(ScreenFittingTest, WideFramesShowMoreThanTheLayoutArea) {
    fit(1920, 1080, true);
    const engine::Director& director = engine::Director::instance();
    // The height decides the scale, 1080/1334 = 0.81, so about 2371.6 points are visible across,
    // far more than the 1000.5 of the layout area. Centred on 375, they begin near -810.8.
    EXPECT_NEAR(director.getVisibleSize().width, 1920 / (1080.f / 1334), 0.01);
    EXPECT_NEAR(director.getVisibleOrigin().x, 375 - 1920 / (1080.f / 1334) / 2, 0.01);
    // The design centre must land on the middle pixel of the frame, which shows that the extra
    // width is shared equally by both sides.
    expectNear(view_.designToPixel({375, 667}), {960, 540});
}

TEST_F(ScreenFittingTest, FittingLogsTheDesignSize) {
    // The capture must exist before fit runs, as the two lines are written during the fitting.
    engine::LogCapture log;
    fit(1080, 2340, true);
    EXPECT_TRUE(log.contains("MultiResolucion: 750.000000"));
    EXPECT_TRUE(log.contains("MultiResolucion: 1334.000000"));
}

TEST_F(ScreenFittingTest, TheDesignShapePointsSpanTheDesignArea) {
    // Exactly twice the design size, so the scale is 2 and nothing extra shows on any side. The
    // plain points and the REAL ones then agree, and y grows upwards: the top is 1334 and the
    // bottom 0.
    fit(1500, 2668, true);
    expectNear(VisibleRect::center(), {375, 667});
    expectNear(VisibleRect::leftTop(), {0, 1334});
    expectNear(VisibleRect::rightTop(), {750, 1334});
    expectNear(VisibleRect::left(), {0, 667});
    expectNear(VisibleRect::right(), {750, 667});
    expectNear(VisibleRect::top(), {375, 1334});
    expectNear(VisibleRect::bottom(), {375, 0});
    expectNear(VisibleRect::leftBottom(), {0, 0});
    expectNear(VisibleRect::rightBottom(), {750, 0});
    expectNear(VisibleRect::centerREAL(), {375, 667});
    expectNear(VisibleRect::leftTopREAL(), {0, 1334});
}

TEST_F(ScreenFittingTest, FixedWidthKeepsTheFirstRectangle) {
    fit(1080, 2340, false);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The height is read from the view instead of being written as 1334, because FIXED_WIDTH keeps
    // the width and lets the design height follow the frame.
    const float height = view_.getDesignResolutionSize().height;
    expectNear(VisibleRect::center(), {visible.width / 2, height / 2});
    // Changes the frame directly on the view, without another inicialization. The points must keep
    // answering from the rectangle of the first fit.
    view_.setFrameSize(1536, 2048);
    expectNear(VisibleRect::center(), {visible.width / 2, height / 2});
    expectNear(VisibleRect::leftTop(), {0, height});
}

TEST_F(ScreenFittingTest, OtherPoliciesLeaveOnlyTheRealPoints) {
    // Sets the policy on the view itself, so MultiResolucion takes no part. For NO_BORDER the
    // layout rectangle stays empty and its points collapse to (0, 0), while the REAL points are
    // still worked out from the director's visible area.
    view_.setDesignResolutionSize(750, 1334, ResolutionPolicy::NO_BORDER);
    expectNear(VisibleRect::center(), {0, 0});
    expectNear(VisibleRect::rightTop(), {0, 0});
    const engine::Director& director = engine::Director::instance();
    const engine::Size size = director.getVisibleSize();
    expectNear(VisibleRect::centerREAL(), {size.width / 2, size.height / 2});
    expectNear(VisibleRect::leftTopREAL(), {director.getVisibleOrigin().x, director.getVisibleOrigin().y + size.height});
}

TEST_F(ScreenFittingTest, RandomBrightColorHasABrightChannelAndNoFullOne) {
    // A fixed seed makes the 2000 draws the same on every run, so a failure can be repeated.
    engine::Random::seed(7);
    for (int i = 0; i < 2000; ++i) {
        const engine::Color4F c = randomBrightColor();
        ASSERT_TRUE(c.r > 192 / 255.f || c.g > 192 / 255.f || c.b > 192 / 255.f);
        ASSERT_LT(std::fmax(c.r, std::fmax(c.g, c.b)), 1.0f);
        ASSERT_EQ(c.a, 1.0f);
    }
}

TEST_F(ScreenFittingTest, InsertSceneLoadsNothing) {
    engine::Node* parent = engine::Node::create();
    for (const char* file : {"Scenes/missing.csb", "Juego/SymbolList.plist"}) {
        SCOPED_TRACE(file);
        // A new capture for each name, so the count of one line belongs to that call alone. Both a
        // missing scene and a file of another kind must give null, leave the parent without
        // children and log once.
        engine::LogCapture log;
        EXPECT_EQ(insertScene(parent, file), nullptr);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
