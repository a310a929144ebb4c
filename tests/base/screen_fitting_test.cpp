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
        VisibleRect::s_visibleRect = engine::Rect();
    }
    void fit(float width, float height, bool exactFit) {
        setFrameSize(width, height);
        MultiResolucion::inicialization(750, 1334, exactFit);
    }
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

struct FrameCase {
    float width, height;
    bool exactFit;
    ResolutionPolicy policy;
    float ratio;  // the second value of CalcularScaleFactor
};

TEST_F(ScreenFittingTest, PolicyAndScaleFactorFollowTheFrame) {
    const FrameCase cases[] = {
        {1500, 2668, true, ResolutionPolicy::EXACT_FIT, 1.0f},
        {1536, 2048, true, ResolutionPolicy::EXACT_FIT, 2.048f / (2048.f / 1334)},
        {1080, 2340, true, ResolutionPolicy::EXACT_FIT, (2340.f / 1334) / 1.44f},
        {1536, 2048, false, ResolutionPolicy::SHOW_ALL, 1.0f},
        {1080, 2340, false, ResolutionPolicy::FIXED_WIDTH, 1.0f},
        {750, 1334, false, ResolutionPolicy::SHOW_ALL, 1.0f},  // equal aspect: show all
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " exact " << c.exactFit);
        fit(c.width, c.height, c.exactFit);
        EXPECT_EQ(view_.getResolutionPolicy(), c.policy);
        const Vec2 factor = MultiResolucion::CalcularScaleFactor();
        EXPECT_FLOAT_EQ(factor.x, 1);
        EXPECT_NEAR(factor.y, c.ratio, 1e-3);
        EXPECT_GE(factor.y, 1);
    }
}

TEST_F(ScreenFittingTest, FittingLogsTheDesignSize) {
    engine::LogCapture log;
    fit(1080, 2340, true);
    EXPECT_TRUE(log.contains("MultiResolucion: 750.000000"));
    EXPECT_TRUE(log.contains("MultiResolucion: 1334.000000"));
}

TEST_F(ScreenFittingTest, ExactFitPointsSpanTheDesignArea) {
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
    const float height = view_.getDesignResolutionSize().height;
    expectNear(VisibleRect::center(), {visible.width / 2, height / 2});
    view_.setFrameSize(1536, 2048);
    expectNear(VisibleRect::center(), {visible.width / 2, height / 2});
    expectNear(VisibleRect::leftTop(), {0, height});
}

TEST_F(ScreenFittingTest, OtherPoliciesLeaveOnlyTheRealPoints) {
    view_.setDesignResolutionSize(750, 1334, ResolutionPolicy::NO_BORDER);
    expectNear(VisibleRect::center(), {0, 0});
    expectNear(VisibleRect::rightTop(), {0, 0});
    const engine::Director& director = engine::Director::instance();
    const engine::Size size = director.getVisibleSize();
    expectNear(VisibleRect::centerREAL(), {size.width / 2, size.height / 2});
    expectNear(VisibleRect::leftTopREAL(), {director.getVisibleOrigin().x, director.getVisibleOrigin().y + size.height});
}

TEST_F(ScreenFittingTest, RandomBrightColorHasABrightChannelAndNoFullOne) {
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
        engine::LogCapture log;
        EXPECT_EQ(insertScene(parent, file), nullptr);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
