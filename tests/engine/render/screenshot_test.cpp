// What the scene graph puts on screen, read back as real pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/nodes/draw_node.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/layout.h"
#include "tests/support/offscreen_scene.h"

using namespace engine;
using render_test::near;
using render_test::Pixel;

namespace {

constexpr Pixel BLACK{0, 0, 0};
constexpr Pixel WHITE{255, 255, 255};
constexpr Pixel BLUE{0, 0, 255};

// 40x20 texels: the left half white, the right half blue, so a mirror image shows at once.
Texture* twoToneTexture() {
    std::vector<Color4B> texels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) texels.push_back(x < 20 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 255, 255));
    }
    return render_test::textureOf(40, 20, texels);
}

class Screenshot : public render_test::OffscreenSceneTest {
protected:
    // A scene on a black background (the clear colour may be anything) with `content` on top.
    void show(Node* content) {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color4B(0, 0, 0, 255)));
        scene->addChild(content);
        present(scene);
        shoot();
    }
    // A two-tone sprite scaled to 400x200 points around `centre`.
    Sprite* card(Vec2 centre) {
        Sprite* sprite = Sprite::createWithTexture(twoToneTexture());
        sprite->setPosition(centre);
        sprite->setScale(10);
        return sprite;
    }
};

TEST_F(Screenshot, ColourLayersComposeWithPremultipliedAlpha) {
    struct Case {
        Color4B under, over;
        Pixel expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, {200, 40, 90, 255}, {200, 40, 90}},
        {{255, 255, 255, 255}, {0, 0, 255, 128}, {127, 127, 255}},
        {{200, 0, 0, 255}, {0, 200, 0, 0}, {200, 0, 0}},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(c.under));
        scene->addChild(ColorLayer::create(c.over));
        present(scene);
        shoot();
        EXPECT_TRUE(near(c.expected, at({375, 667}))) << "over (" << int(c.over.r) << "," << int(c.over.g) << ","
                                                       << int(c.over.b) << "," << int(c.over.a) << ")";
    }
}

TEST_F(Screenshot, SpriteStandsOnItsPositionTintedAndFaded) {
    struct Case {
        Color3B tint;
        std::uint8_t opacity;
        Pixel white, blue;  // what the two halves become
    };
    const Case cases[] = {
        {Color3B::WHITE, 255, WHITE, BLUE},
        {Color3B(255, 128, 0), 255, {255, 128, 0}, BLACK},
        {Color3B::WHITE, 128, {128, 128, 128}, {0, 0, 128}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = card({300, 500});  // covers x 100..500, y 400..600
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        show(sprite);
        EXPECT_TRUE(near(c.white, at({110, 500})));
        EXPECT_TRUE(near(c.blue, at({490, 500})));
        EXPECT_TRUE(near(c.white, at({200, 410})));
        EXPECT_TRUE(near(BLACK, at({90, 500})));
        EXPECT_TRUE(near(BLACK, at({510, 500})));
        EXPECT_TRUE(near(BLACK, at({300, 390})));
        EXPECT_TRUE(near(BLACK, at({300, 610})));
    }
}

// The card's turn: edge-on at 90 degrees it is gone; from behind at 180 degrees its mirrored
// face reads the right way round.
TEST_F(Screenshot, CardTurnedAboutTheVerticalAxis) {
    struct Case {
        float angle;
        bool flippedX;
        Pixel left, right;
    };
    const Case cases[] = {
        {0, false, WHITE, BLUE},    {90, false, BLACK, BLACK},  {-90, true, BLACK, BLACK},
        {180, true, WHITE, BLUE},   {-180, true, WHITE, BLUE},  {180, false, BLUE, WHITE},
    };
    for (const Case& c : cases) {
        Sprite* sprite = card({375, 667});
        sprite->setRotation3D(Vec3(0, c.angle, 0));
        sprite->setFlippedX(c.flippedX);
        show(sprite);
        EXPECT_TRUE(near(c.left, at({200, 667}))) << "angle " << c.angle << (c.flippedX ? " mirrored" : "");
        EXPECT_TRUE(near(c.right, at({550, 667}))) << "angle " << c.angle << (c.flippedX ? " mirrored" : "");
        if (c.left == BLACK) {
            for (float x = 170; x <= 580; x += 2) {
                ASSERT_TRUE(near(BLACK, at({x, 667}))) << "an edge-on card shows at x " << x;
            }
        }
    }
}

// Half-way through a turn the camera's perspective makes one edge nearer, so taller, than the other.
TEST_F(Screenshot, TurningCardIsDrawnInPerspective) {
    Sprite* sprite = card({375, 667});
    sprite->setRotation3D(Vec3(0, 60, 0));
    show(sprite);
    auto columnHeight = [this](float x) {
        int lit = 0;
        for (float y = 467; y <= 867; y += 1) lit += at({x, y}) == BLACK ? 0 : 1;
        return lit;
    };
    int covered = 0;
    for (float x = 175; x <= 575; x += 1) covered += at({x, 667}) == BLACK ? 0 : 1;
    EXPECT_GT(covered, 0.35 * 400);
    EXPECT_LT(covered, 0.65 * 400);
    int leftmost = 0, rightmost = 0;
    for (float x = 175; x <= 575; x += 1) {
        if (at({x, 667}) == BLACK) continue;
        if (!leftmost) leftmost = static_cast<int>(x);
        rightmost = static_cast<int>(x);
    }
    EXPECT_GT(std::abs(columnHeight(leftmost + 4) - columnHeight(rightmost - 4)), 6);
}

TEST_F(Screenshot, ClippingPanelsLimitTheirChildrenToTheIntersection) {
    Layout* outer = Layout::create();
    outer->setContentSize(Size(400, 400));
    outer->setPosition(Vec2(100, 100));  // 100..500 both ways
    outer->setClippingEnabled(true);
    Layout* inner = Layout::create();
    inner->setContentSize(Size(400, 400));
    inner->setPosition(Vec2(200, 200));  // 300..700 in the world, so 300..500 survives
    inner->setClippingEnabled(true);
    inner->addChild(ColorLayer::create(Color4B(0, 255, 0, 255), 1000, 1000));
    outer->addChild(inner);
    outer->addChild(ColorLayer::create(Color4B(255, 0, 0, 255), 150, 1000));  // the outer clip alone
    show(outer);

    EXPECT_TRUE(near({0, 255, 0}, at({400, 400})));
    EXPECT_TRUE(near(BLACK, at({400, 520})));  // past the outer panel
    EXPECT_TRUE(near(BLACK, at({520, 400})));
    EXPECT_TRUE(near(BLACK, at({290, 400})));  // the inner panel has not started
    EXPECT_TRUE(near({255, 0, 0}, at({150, 490})));
    EXPECT_TRUE(near(BLACK, at({150, 510})));
    EXPECT_TRUE(near({255, 0, 0}, at({150, 150})));
    EXPECT_TRUE(near(BLACK, at({150, 90})));
}

TEST_F(Screenshot, SpritesOfOneTextureTakeOneDrawCall) {
    RefPtr<Texture> shared(twoToneTexture());
    Node* grid = Node::create();
    for (int i = 0; i < 50; ++i) {
        Sprite* sprite = Sprite::createWithTexture(shared.get());
        sprite->setPosition(Vec2(50 + (i % 10) * 70, 100 + (i / 10) * 40));
        sprite->setRotation(static_cast<float>(i * 7));
        grid->addChild(sprite);
    }
    Scene* scene = Scene::create();
    scene->addChild(grid);
    present(scene);
    shoot();
    EXPECT_EQ(1u, drawCalls());
    EXPECT_TRUE(near(WHITE, at({42, 100})));
}

TEST_F(Screenshot, OverlappingSpritesKeepTheirOrderAcrossTextures) {
    RefPtr<Texture> white(render_test::textureOf(1, 1, {Color4B(255, 255, 255, 255)}));
    RefPtr<Texture> red(render_test::textureOf(1, 1, {Color4B(255, 0, 0, 255)}));
    Node* stack = Node::create();
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::createWithTexture(i % 2 ? red.get() : white.get());
        sprite->setScale(100);
        sprite->setPosition(Vec2(375, 667));
        stack->addChild(sprite);
    }
    show(stack);
    EXPECT_TRUE(near({255, 0, 0}, at({375, 667})));  // the last one, red, is on top
    EXPECT_EQ(10u, drawCalls());                       // one call per sprite; the background is the clear
}

// Entries of circles with labels and stars on them, close enough to overlap their neighbours:
// moving quads into earlier batches must leave every pixel as painter's order draws it.
TEST_F(Screenshot, BatchReorderingKeepsEveryPixel) {
    Node* list = Node::create();
    for (int i = 0; i < 8; ++i) {
        Sprite* circle = Sprite::create("Juego/circulo.png");
        ASSERT_NE(nullptr, circle);
        circle->setPosition(Vec2(200 + (i % 2) * 260, 150 + i * 140));
        circle->setOpacity(225);
        Label* text = Label::createWithSystemFont("か き く", "", 40);
        text->setTextColor(Color4B(200, 0, 0, 255));
        text->setPosition(Vec2(128, 128));
        circle->addChild(text);
        Sprite* star = Sprite::create("Icons/estrella.png");
        ASSERT_NE(nullptr, star);
        star->setScale(0.1f);
        star->setPosition(Vec2(128, 60));
        circle->addChild(star);
        list->addChild(circle);
    }
    show(list);
    auto* renderer = dynamic_cast<GLRenderer*>(gl_.renderer());
    ASSERT_NE(nullptr, renderer);
    std::vector<std::uint8_t> reordered = pixels_;
    std::size_t reorderedCalls = drawCalls();
    renderer->setReordering(false);
    shoot();
    EXPECT_EQ(reordered, pixels_);
    EXPECT_LT(reorderedCalls, drawCalls());
    renderer->setReordering(true);
}

TEST_F(Screenshot, FlowerParticlesGlowAroundTheirSystem) {
    ParticleSystem* flower = ParticleSystem::createFlower();
    flower->setPosition(Vec2(375, 667));
    show(flower);
    advance(1);
    shoot();
    int lit = 0, far = 0;
    for (float y = 367; y <= 967; y += 10) {
        for (float x = 75; x <= 675; x += 10) {
            bool on = !(at({x, y}) == BLACK);
            lit += on;
            far += on && (std::abs(x - 375) > 200 || std::abs(y - 667) > 200);
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(0, far);  // a second at 80 points a second has not carried them further
}

TEST_F(Screenshot, DrawNodeLinesAreThinQuads) {
    DrawNode* lines = DrawNode::create(8);
    lines->drawLine(Vec2(100, 300), Vec2(600, 300), Color4F(1, 1, 0, 1));
    lines->drawRect(Vec2(100, 800), Vec2(600, 1000), Color4F(0, 1, 1, 1));
    show(lines);
    EXPECT_TRUE(near({255, 255, 0}, at({350, 300})));
    EXPECT_TRUE(near(BLACK, at({350, 312})));
    EXPECT_TRUE(near({0, 255, 255}, at({100, 900})));
    EXPECT_TRUE(near({0, 255, 255}, at({350, 1000})));
    EXPECT_TRUE(near(BLACK, at({350, 900})));

    // Tinting the node reaches its lines as it reaches a sprite.
    lines->setColor(Color3B(255, 0, 0));
    shoot();
    EXPECT_TRUE(near({255, 0, 0}, at({350, 300})));
    EXPECT_TRUE(near(BLACK, at({350, 1000})));
}

}  // namespace
