/*
 * Shows panels in a scene and inspects what they send to the renderer: background quads and clip
 * rectangles. A recording renderer replaces the fixture's usual one for the length of a test.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test.h"

namespace {

using engine::Layout;
using engine::Rect;

// Keeps the clip rectangles a frame pushes, besides counting its quads.
class ClipRecorder : public engine::NullRenderer {
public:
    void pushClip(const Rect& framePixels) override { clips.push_back(framePixels); }
    std::vector<Rect> clips;
};

class LayoutTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Director::instance().setRenderer(&recorder_);
    }
    void TearDown() override {
        // Handed back before the base tears down, because recorder_ is destroyed ahead of the
        // base's members and the director must not keep pointing at it.
        engine::Director::instance().setRenderer(&renderer_);
        UiTest::TearDown();
    }

    Layout* panel(float x, float y, float width, float height) {
        Layout* layout = Layout::create();
        layout->setContentSize(engine::Size(width, height));
        layout->setPosition(x, y);
        return layout;
    }

    ClipRecorder recorder_;
};

TEST_F(LayoutTest, DrawsItsBackgroundColourOnlyWhenGivenOne) {
    show(panel(50, 100, 200, 300));
    EXPECT_EQ(recorder_.quadCount(), 0u);

    // The colourless panel stays in the scene, so the single quad counted below can only come from
    // this one.
    Layout* coloured = show(panel(50, 100, 200, 300));
    coloured->setBackGroundColor(engine::Color4B(200, 100, 50, 255));
    frames(1);
    ASSERT_EQ(recorder_.quadCount(), 1u);
    const engine::Quad& quad = recorder_.batches().front().quads.front();
    EXPECT_EQ(recorder_.batches().front().texture, nullptr);
    // Corner 0 is the lower left and corner 3 the upper right: 50 + 200 = 250 and 100 + 300 = 400.
    EXPECT_NEAR(quad.corners[0].x, 50, 0.5);
    EXPECT_NEAR(quad.corners[0].y, 100, 0.5);
    EXPECT_NEAR(quad.corners[3].x, 250, 0.5);
    EXPECT_NEAR(quad.corners[3].y, 400, 0.5);
    EXPECT_EQ(quad.corners[0].r, 200);
    EXPECT_EQ(quad.corners[0].g, 100);
    EXPECT_EQ(quad.corners[0].a, 255);
}

TEST_F(LayoutTest, ClipsItsChildrenToItsRectangleOnTheFrame) {
    Layout* outer = show(panel(50, 100, 200, 300));
    outer->addChild(panel(0, 0, 10, 10));
    frames(1);
    EXPECT_TRUE(recorder_.clips.empty());

    outer->setClippingEnabled(true);
    // The recorder only ever appends, so it is emptied before a frame whose clips are to be
    // counted.
    recorder_.clips.clear();
    frames(1);
    ASSERT_EQ(recorder_.clips.size(), 1u);
    const Rect clip = recorder_.clips.front();
    EXPECT_NEAR(clip.minX(), 50, 0.5);
    EXPECT_NEAR(clip.minY(), 100, 0.5);
    EXPECT_NEAR(clip.size.width, 200, 0.5);
    EXPECT_NEAR(clip.size.height, 300, 0.5);

    // Through a scaled parent the clip follows the panel's place on the frame.
    engine::Node* holder = show(engine::Node::create());
    holder->setScale(0.5f);
    Layout* inner = panel(100, 100, 200, 200);
    inner->setClippingEnabled(true);
    holder->addChild(inner);
    recorder_.clips.clear();
    frames(1);
    // The outer panel still clips, so the frame pushes two rectangles, the inner one last. At half
    // scale its x 100 becomes 50 and its width 200 becomes 100; the width tells it from the outer
    // panel, which also starts at 50.
    ASSERT_EQ(recorder_.clips.size(), 2u);
    EXPECT_NEAR(recorder_.clips.back().minX(), 50, 0.5);
    EXPECT_NEAR(recorder_.clips.back().size.width, 100, 0.5);
}

}  // namespace
