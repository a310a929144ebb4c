// Drawing only where a frame changed: the area each kind of change redraws, and the pixels of
// such a frame against the same frame drawn whole.
#include "engine/render/changed_area_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/scene/layer.h"
#include "engine/text/label.h"
#include "tests/support/offscreen_scene.h"

using namespace engine;

namespace {

class ChangedAreaRendererTest : public render_test::OffscreenSceneTest {
public:  // the cases' changes reach the nodes
    void SetUp() override {
        OffscreenSceneTest::SetUp();
        if (IsSkipped()) return;
        std::vector<Color4B> texels(64);
        for (std::size_t i = 0; i < texels.size(); ++i)
            texels[i] = i % 3 ? Color4B(250, 200, 20, 255) : Color4B(20, 90, 240, 160);
        texture_ = render_test::textureOf(8, 8, texels);
        Scene* scene = Scene::create();
        layer_ = ColorLayer::create(Color4B(120, 10, 10, 255));
        scene->addChild(layer_);
        left_ = sprite(Vec2(200, 400));
        left_->setTextureRect(Rect(0, 0, 4, 4));  // the top-left quarter of the texels
        right_ = sprite(Vec2(520, 900));
        right_->setTextureRect(Rect(4, 4, 4, 4));  // the bottom-right quarter
        right_->setOpacity(180);
        clock_ = Label::createWithSystemFont("12", "", 60);
        clock_->setPosition(Vec2(120, 1250));
        layer_->addChild(clock_);
        present(scene);
        changed_ = std::make_unique<ChangedAreaRenderer>(*gl_.renderer());
        Director::instance().setRenderer(changed_.get());
        shoot();  // the first frame, drawn whole
        shoot();  // and any glyph that came late
    }
    void TearDown() override {
        Director::instance().setRenderer(gl_.renderer());
        OffscreenSceneTest::TearDown();
    }

    Sprite* sprite(Vec2 at) {
        Sprite* s = Sprite::createWithTexture(texture_.get());
        s->setScale(30);
        s->setPosition(at);
        layer_->addChild(s);
        return s;
    }
    // The pixels of the same frame drawn whole by the plain renderer, into the same buffer.
    std::vector<std::uint8_t> shootWhole() {
        Director::instance().setRenderer(gl_.renderer());
        shoot();
        Director::instance().setRenderer(changed_.get());
        return pixels_;
    }
    // A node's box in frame pixels, y up.
    Rect frameBoxOf(const Node* node) const {
        const Rect box = node->getBoundingBox();
        const Vec2 topLeft = view_.designToPixel(Vec2(box.minX(), box.maxY()));
        const Vec2 bottomRight = view_.designToPixel(Vec2(box.maxX(), box.minY()));
        return {topLeft.x, FRAME_HEIGHT - bottomRight.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }

    RefPtr<Texture> texture_;
    ColorLayer* layer_ = nullptr;
    Sprite *left_ = nullptr, *right_ = nullptr;
    Label* clock_ = nullptr;
    std::unique_ptr<ChangedAreaRenderer> changed_;
};

bool within(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// Each change redraws a part of the frame that holds the changed node, and the frame shows
// exactly what the frame drawn whole shows.
TEST_F(ChangedAreaRendererTest, EachKindOfChangeRedrawsItsPartAndThePixelsOfTheWholeFrame) {
    const struct {
        std::string what;
        std::function<const Node*(ChangedAreaRendererTest&)> change;
    } cases[] = {
        {"a label's text", [](ChangedAreaRendererTest& t) { t.clock_->setString("13"); return t.clock_; }},
        {"a moved sprite", [](ChangedAreaRendererTest& t) { t.left_->setPosition(Vec2(230, 380)); return t.left_; }},
        {"a colour", [](ChangedAreaRendererTest& t) { t.right_->setColor(Color3B(0, 255, 0)); return t.right_; }},
        {"a node hidden", [](ChangedAreaRendererTest& t) { t.right_->setVisible(false); return t.right_; }},
        {"texels a sprite shows",
         [](ChangedAreaRendererTest& t) {
             t.texture_->mutablePixels(Rect(1, 1, 2, 2), Texture::Seen::YES)[(1 * 8 + 1) * 4] = 0;
             return t.left_;
         }},
        {"a node added", [](ChangedAreaRendererTest& t) { return t.sprite(Vec2(375, 650)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Node* node = c.change(*this);
        const Rect nodeBox = frameBoxOf(node);
        shoot();
        const std::vector<std::uint8_t> inPart = pixels_;
        const Rect area = changed_->lastDrawnArea();
        EXPECT_FALSE(changed_->lastDrewWholeFrame());
        EXPECT_GT(area.size.width, 0);
        EXPECT_LT(area.size.width * area.size.height, FRAME_WIDTH * FRAME_HEIGHT / 4.0f);
        EXPECT_TRUE(area.intersects(nodeBox)) << area.minX() << "," << area.minY();
        EXPECT_TRUE(inPart == shootWhole());
    }
}

TEST_F(ChangedAreaRendererTest, AFrameLikeTheLastOrChangedInTexelsNoQuadShowsDrawsNothing) {
    const std::function<void()> changes[] = {
        [] {},
        [this] { texture_->mutablePixels(Rect(6, 0, 2, 2), Texture::Seen::YES)[7 * 4] = 0; },
    };
    for (const auto& change : changes) {
        change();
        shoot();
        EXPECT_EQ(changed_->lastDrawnArea().size.width, 0);
    }
    // A texture changed all over shows wherever it is drawn.
    texture_->mutablePixels(Texture::Seen::YES)[0] = 0;
    shoot();
    EXPECT_TRUE(within(frameBoxOf(left_), changed_->lastDrawnArea()));
    EXPECT_TRUE(within(frameBoxOf(right_), changed_->lastDrawnArea()));
}

TEST_F(ChangedAreaRendererTest, AFrameOfAnotherSizeOrAfterTheTargetLostItIsDrawnWhole) {
    changed_->forgetLastFrame();
    shoot();
    EXPECT_TRUE(changed_->lastDrewWholeFrame());
    setFrameSize(FRAME_WIDTH, FRAME_HEIGHT - 1);
    shoot();
    EXPECT_TRUE(changed_->lastDrewWholeFrame());
}

}  // namespace
