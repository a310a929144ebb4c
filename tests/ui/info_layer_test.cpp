/*
 * Shows the information screen with a back action that only counts, then checks that a tap or a
 * key runs it and that the text and picture are laid out as intended. Because the action leaves
 * the scene in place, the count tells exactly how often the screen asked to leave.
 */
#include "ui/info_layer.h"

#include <gmock/gmock.h>

#include "base/visible_rect.h"
#include "engine/nodes/sprite.h"
#include "engine/text/label.h"
#include "tests/support/menu_fixture.h"

namespace {

using engine::Vec2;
using menu_test::findFirst;

class InfoLayerTest : public menu_test::MenuTest {
protected:
    InfoLayer::Action back() {
        return [this] { ++backs_; };
    }
    int backs_ = 0;
};

TEST_F(InfoLayerTest, AnyTapLeavesWhenTheFingerLifts) {
    // The centre is covered by the picture, 50 above it lies the middle of the text, and (5, 5) is
    // close to a corner: none of them may swallow the touch.
    for (Vec2 at : {VisibleRect::center(), VisibleRect::center() + Vec2(0, 50), Vec2(5, 5)}) {
        backs_ = 0;
        runScene(InfoLayer::createSceneFondo("Tap to go back.", engine::Color3B::BLACK, "Icons/estrella.png", back()));
        touchDown(at);
        // A frame passes with the finger still down, to show that the press alone does not leave.
        frames(1);
        EXPECT_EQ(backs_, 0);
        touchUp(at);
        EXPECT_EQ(backs_, 1);
        engine::Director::instance().reset();
    }
}

TEST_F(InfoLayerTest, AnyKeyLeaves) {
    runScene(InfoLayer::createScene("Help", engine::Color3B::BLACK, back()));
    keyBack();
    EXPECT_EQ(backs_, 1);
}

TEST_F(InfoLayerTest, BodyWrapsLeftAlignedInsideTheVisibleWidth) {
    std::string text;
    // 40 times 11 characters makes 440, far too long for one line, so the label has to wrap.
    for (int i = 0; i < 40; ++i) text += "kana cards ";
    runScene(InfoLayer::createScene(text, engine::Color3B(10, 20, 30), back()));
    auto* body = findFirst<engine::Label>(runningLayer());
    ASSERT_NE(body, nullptr);
    const float width = VisibleRect::getVisibleRect().size.width;
    // The line width is cut to a whole number; a visible width of 750.5 would give 700, not 700.5.
    EXPECT_FLOAT_EQ(body->getMaxLineWidth(), static_cast<float>(static_cast<int>(width - 50)));
    EXPECT_EQ(body->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(body->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(body->getPosition(), VisibleRect::center() + Vec2(0, 50));
    EXPECT_LE(body->getContentSize().width, width - 50);
}

TEST_F(InfoLayerTest, PictureCoversTheMiddleAboveTheText) {
    engine::Scene* scene = InfoLayer::createSceneFondo("Help", engine::Color3B::BLACK, "Icons/estrella.png", back());
    runScene(scene);
    // The picture hangs on the scene itself, beside the layer, and comes last among its children.
    engine::Node* picture = scene->getChildren().back();
    ASSERT_NE(dynamic_cast<engine::Sprite*>(picture), nullptr);
    EXPECT_EQ(picture->getLocalZOrder(), InfoLayer::kZPicture);
    EXPECT_EQ(picture->getPosition(), VisibleRect::center());
}

}  // namespace
