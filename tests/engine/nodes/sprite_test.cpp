// Textures, the caches and sprites, as far as they work without a GPU: sizes, texture
// rectangles and the quads a sprite hands the renderer.
#include "engine/nodes/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/offscreen_scene.h"

using namespace engine;

namespace {

// Exercises image decoding, the two caches and the quads of sprites, judging them by bytes, sizes,
// log lines and corner values, with no picture drawn. Textures are tested directly first, then
// through the cache, then through sprites and atlas frames. Where a quad matters, a sprite is put
// alone in a scene, the director draws it, and the quad is read back from what the fixture's
// renderer recorded. Failure paths are checked through a log capture that has to exist before the
// failing call. Files made up for a test go to the data directory, and the shared caches are
// emptied afterwards.
class SpriteTest : public testing_support::EngineTest {
protected:
    // Both caches are singletons that outlive the fixture. Left filled, they would let a later
    // test be handed a texture or frame loaded by an earlier one instead of loading its own.
    void TearDown() override {
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAllTextures();
        EngineTest::TearDown();
    }
    // The one quad `sprite` emits, drawn alone in a scene.
    Quad drawnQuad(Sprite* sprite) {
        Scene* scene = Scene::create();
        scene->addChild(sprite);
        // The mirroring test calls this helper once per case, so the director is reset before it
        // is given the next scene.
        Director::instance().reset();
        runScene(scene);
        Director::instance().drawScene();
        EXPECT_EQ(1u, renderer_.quadCount());
        // An EXPECT does not stop the helper, so with no batch recorded a default quad is
        // returned. Calling back() on an empty vector would be undefined.
        return renderer_.batches().empty() ? Quad{} : renderer_.batches().back().quads.back();
    }
    std::string inData(const std::string& name) const {
        // Adds a slash only where the directory lacks one. The empty check has to come first,
        // since back() on an empty string is undefined.
        return dataDir_ + (!dataDir_.empty() && dataDir_.back() == '/' ? "" : "/") + name;
    }
    // A failed ASSERT returns from this helper only: the test is marked failed but its body runs
    // on.
    void writeFile(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(FileUtils::instance().writeDataAtomically(inData(name), bytes));
    }
    std::string assetBytes(const std::string& name) {
        std::vector<std::uint8_t> data = FileUtils::instance().getData(name);
        return std::string(data.begin(), data.end());
    }
};

TEST_F(SpriteTest, TexturesArePremultipliedAndGrowFromTheTopLeft) {
    RefPtr<Texture> t(render_test::textureOf(2, 1, {Color4B(200, 100, 50, 128), Color4B(10, 20, 30, 255)}));
    // Each colour channel is scaled by alpha / 255: 200 * 128 / 255 is 100.4, stored as 100, and
    // likewise 100 becomes 50 and 50 becomes 25. The texel with alpha 255 keeps its values.
    EXPECT_EQ((std::vector<std::uint8_t>{100, 50, 25, 128, 10, 20, 30, 255}), render_test::bytesOf(*t));
    RefPtr<Texture> clear(render_test::textureOf(1, 1, {Color4B(90, 80, 70, 0)}));
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 0}), render_test::bytesOf(*clear));
    std::uint64_t before = t->version();
    t->resize(3, 2);
    EXPECT_GT(t->version(), before);
    EXPECT_EQ(3, t->getPixelsWide());
    // Growing from 2x1 to 3x2 keeps the two texels at the start of the first row. One transparent
    // texel fills up that row and three make the new second row, 24 bytes in total.
    EXPECT_EQ((std::vector<std::uint8_t>{100, 50, 25, 128, 10, 20, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0}),
              render_test::bytesOf(*t));

    // A size whose memory cannot be had leaves the texture as it was, and says so.
    const std::vector<std::uint8_t> grown = render_test::bytesOf(*t);
    const std::uint64_t version = t->version();
    LogCapture log;
    // At four bytes a texel this asks for 2^62 bytes. That still fits a 64-bit size, so the
    // request fails for want of memory and not through a product that wrapped round to something
    // small.
    EXPECT_FALSE(t->resize(1 << 30, 1 << 30));
    EXPECT_EQ(3, t->getPixelsWide());
    EXPECT_EQ(version, t->version());
    EXPECT_EQ(grown, render_test::bytesOf(*t));
    EXPECT_EQ(1u, log.lines().size());
    EXPECT_TRUE(log.contains("no memory"));
}

TEST_F(SpriteTest, ImageFilesThroughTheCache) {
    Texture* circle = TextureCache::instance().addImage("Juego/circulo.png");
    ASSERT_NE(nullptr, circle);
    EXPECT_EQ(circle, TextureCache::instance().addImage("Juego/circulo.png"));
    EXPECT_EQ(256, circle->getPixelsWide());

    // The file starts with the first four bytes of the PNG signature and then turns to junk. It
    // can be read, so the failure has to come from decoding.
    writeFile("broken.png", "\x89PNG not really");
    struct Case {
        std::string file, logged;
    };
    const Case failures[] = {{"Juego/nothing.png", "cannot read"}, {inData("broken.png"), "cannot decode"}};
    for (const Case& c : failures) {
        // A fresh capture per case makes the count of one line apply to that file alone.
        LogCapture log;
        EXPECT_EQ(nullptr, Sprite::create(c.file)) << c.file;
        EXPECT_EQ(1u, log.lines().size()) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file;
    }
}

// A file decoded ahead on a worker gives the texture a decode on the spot gives; a file that
// cannot be read or decoded fails as it would have, with its one log line.
TEST_F(SpriteTest, PreloadedImageFilesAreTheFilesDecodedOnTheSpot) {
    writeFile("broken.png", "\x89PNG not really");
    const std::vector<std::string> files = {"Juego/circulo.png", "Menu/quorvane_logo_Portrait_i6.png",
                                            "Juego/nothing.png", inData("broken.png")};
    std::vector<RefPtr<Texture>> direct;
    std::vector<std::string> directLines;
    {
        LogCapture log;
        // The reference decodes finish before anything is preloaded, so none of them can pick up a
        // worker's result.
        for (const std::string& file : files) direct.emplace_back(Texture::createWithImageFile(file));
        directLines = log.lines();
    }
    // The workers' lines come when they come: all of them are compared at the end.
    LogCapture log;
    // Preloads for the whole list are requested before the first result is taken, so the loop
    // below may meet files at different stages of decoding.
    for (const std::string& file : files) Texture::preloadImageFile(file);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        RefPtr<Texture> preloaded(Texture::createWithImageFile(files[i]));
        ASSERT_EQ(direct[i].get() == nullptr, preloaded.get() == nullptr);
        if (!direct[i]) continue;
        EXPECT_EQ(preloaded->getPixelsWide(), direct[i]->getPixelsWide());
        EXPECT_EQ(preloaded->getPixelsHigh(), direct[i]->getPixelsHigh());
        EXPECT_TRUE(preloaded->pixels() == direct[i]->pixels());
    }
    std::vector<std::string> lines = log.lines();
    // Workers may finish in a different order from the list, so both sides are sorted. Comparing
    // the full lists also catches a failure logged twice, once by the worker and once when the
    // texture is asked for.
    std::sort(lines.begin(), lines.end());
    std::sort(directLines.begin(), directLines.end());
    EXPECT_EQ(lines, directLines);
}

// A picture the platform holds stands in for the file's decode: its size, its pixels read one
// at a time through it, nothing decoded, and it goes with its texture. One that lacks a size
// or a way to upload is ignored and the file is decoded.
TEST_F(SpriteTest, AHeldPictureIsTakenInsteadOfTheFile) {
    const std::string logo = "Menu/quorvane_logo_Portrait_i6.png";
    RefPtr<Texture> decoded(Texture::createWithImageFile(logo));
    ASSERT_TRUE(decoded);
    const int width = decoded->getPixelsWide(), height = decoded->getPixelsHigh();
    const struct Case {
        const char* name;
        int width, height;
        bool uploads, taken;
        const char* says;  // what the log line names as missing
    } cases[] = {
        {"its own size", width, height, true, true, ""},
        {"no size", 0, 0, true, false, "without its size"},
        {"no way to upload", width, height, false, false, "without a way to upload it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A sentinel for the picture's lifetime: the upload function holds a copy, so the count
        // returns to 1 only when the last copy of that function is gone. In the case without an
        // upload function it stays at 1 throughout.
        const auto alive = std::make_shared<int>(0);
        Texture::HeldImage held;
        held.width = c.width;
        held.height = c.height;
        if (c.uploads) held.upload = [alive] { return true; };
        // The answer is made from the coordinates, so pixel (3, 4) has to come back as (3, 4, 9,
        // 255). Swapped coordinates or a pixel from the file would show.
        held.readPixel = [](int x, int y) { return std::optional<Color4B>(Color4B(x, y, 9, 255)); };
        // Moved and not copied, since a copy left in `held` would still count towards `alive` at
        // the end of the case.
        Texture::preloadHeldImage(logo, std::move(held));
        RefPtr<Texture> texture(Texture::createWithImageFile(logo));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getPixelsWide(), width);
        // An ASSERT, because the next check reads the first log line, which must exist.
        ASSERT_EQ(log.lines().size(), c.taken ? 0u : 1u);
        if (!c.taken) {
            EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        }
        EXPECT_EQ(texture->pixels().empty(), c.taken);
        EXPECT_EQ(texture->uploadHeldImage(), c.taken);
        const std::optional<Color4B> corner = texture->pixel(3, 4);
        ASSERT_TRUE(corner);
        EXPECT_TRUE(*corner == (c.taken ? Color4B(3, 4, 9, 255) : *decoded->pixel(3, 4)));
        // Column `width` is one past the last. The reader above answers for any coordinates, so
        // the texture has to check the range before asking it.
        EXPECT_FALSE(texture->pixel(width, 0));
        texture = nullptr;
        // Dropping the RefPtr is not enough: the release pool may still hold the reference the
        // texture was created with, so it is drained before the count is looked at.
        ReleasePool::drain();
        EXPECT_EQ(1, alive.use_count()) << "the picture outlived its texture";
    }
}

// A file's texture gives a pixel from the file again once its pixels went to the GPU.
TEST_F(SpriteTest, APixelOfAnUploadedFileIsReadFromTheFile) {
    RefPtr<Texture> texture(Texture::createWithImageFile("Juego/circulo.png"));
    ASSERT_TRUE(texture);
    const std::optional<Color4B> before = texture->pixel(128, 128);
    // Called directly, because here no upload takes place that would let the pixels go.
    texture->releaseReloadablePixels();
    EXPECT_TRUE(texture->pixel(128, 128) == before);
    EXPECT_TRUE(texture->pixels().empty()) << "the pixels stay let go";
}

TEST_F(SpriteTest, SpriteIsItsTextureRectangleAroundItsPosition) {
    Sprite* sprite = Sprite::create("Juego/circulo.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(Size(256, 256), sprite->getContentSize());
    EXPECT_EQ(Vec2(0.5f, 0.5f), sprite->getAnchorPoint());
    // The rectangle is in texels from the top-left of a 256x256 texture. It spans u from 64 / 256
    // = 0.25 to 192 / 256 = 0.75 and v from 0 to 32 / 256 = 0.125, and the bottom corners take the
    // larger v.
    sprite->setTextureRect(Rect(64, 0, 128, 32));
    EXPECT_EQ(Size(128, 32), sprite->getContentSize());
    sprite->setPosition(Vec2(375, 667));
    Quad q = drawnQuad(sprite);
    // bottom-left and top-right corners: 128x32 points centred on the middle of the 750x1334 frame
    EXPECT_NEAR(375 - 64, q.corners[0].x, 0.01);
    EXPECT_NEAR(667 - 16, q.corners[0].y, 0.01);
    EXPECT_NEAR(375 + 64, q.corners[3].x, 0.01);
    EXPECT_NEAR(667 + 16, q.corners[3].y, 0.01);
    // texture rows run top-down: the rectangle's top edge is v = 0
    EXPECT_FLOAT_EQ(0.25f, q.corners[0].u);
    EXPECT_FLOAT_EQ(0.125f, q.corners[0].v);
    EXPECT_FLOAT_EQ(0.75f, q.corners[3].u);
    EXPECT_FLOAT_EQ(0.f, q.corners[3].v);
}

TEST_F(SpriteTest, MirroringAndRepeatShowInTheTextureCoordinates) {
    struct Case {
        bool flippedX;
        Rect rect;
        float leftU, rightU;
    };
    const Case cases[] = {
        {false, Rect(0, 0, 256, 256), 0, 1},
        {true, Rect(0, 0, 256, 256), 1, 0},
        {false, Rect(0, 0, 640, 256), 0, 2.5f},  // a repeating strip wider than its texture
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("Juego/circulo.png");
        ASSERT_NE(nullptr, sprite);
        // The flip is set before the rectangle, so it has to survive the rectangle being replaced.
        sprite->setFlippedX(c.flippedX);
        sprite->setTextureRect(c.rect);
        Quad q = drawnQuad(sprite);
        // Corners 0 and 2 are the left edge and 1 is on the right. For the strip the right edge is
        // 640 / 256 = 2.5, which must reach the renderer without being cut to 1.
        EXPECT_FLOAT_EQ(c.leftU, q.corners[0].u);
        EXPECT_FLOAT_EQ(c.rightU, q.corners[1].u);
        EXPECT_FLOAT_EQ(c.leftU, q.corners[2].u);
    }
}

TEST_F(SpriteTest, TintAndOpacityArriveAsPremultipliedVertexColour) {
    Sprite* sprite = Sprite::create("Juego/circulo.png");
    ASSERT_NE(nullptr, sprite);
    sprite->setColor(Color3B(166, 166, 166));
    sprite->setOpacity(128);
    Quad q = drawnQuad(sprite);
    // 166 * 128 / 255 is 83.3; the tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(83, q.corners[0].r, 1);
    EXPECT_EQ(128, q.corners[0].a);
}

TEST_F(SpriteTest, EmptySpriteDrawsNothing) {
    Scene* scene = Scene::create();
    scene->addChild(Sprite::create());
    runScene(scene);
    Director::instance().drawScene();
    EXPECT_EQ(0u, renderer_.quadCount());
}

TEST_F(SpriteTest, AtlasFramesFromTheButtonAtlas) {
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/botonesMenu.plist"));
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName("boton00.png");
    ASSERT_NE(nullptr, frame);
    // Loading the plist also puts its image into the texture cache, under the path beside the
    // plist, and the frame shares that very texture.
    EXPECT_EQ(TextureCache::instance().getTextureForKey("Juego/botonesMenu.png"), frame->getTexture());
    Sprite* sprite = Sprite::createWithSpriteFrameName("boton00.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(frame->getRect().size, sprite->getContentSize());

    LogCapture log;
    EXPECT_EQ(nullptr, Sprite::createWithSpriteFrameName("no-such-frame.png"));
    EXPECT_TRUE(log.contains("no-such-frame.png"));
}

TEST_F(SpriteTest, AtlasProblemsAreLoggedAndLeftOut) {
    // A real 256x256 image gives the frames bounds to be checked against: "inside" ends at x =
    // 100, while "outside" would end at 200 + 100 = 300.
    writeFile("pieces.png", assetBytes("Juego/circulo.png"));
    writeFile("pieces.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>texture</key><string>pieces.png</string><key>frames</key><dict>"
              "<key>inside</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
              "<key>w</key><integer>100</integer><key>h</key><integer>100</integer></dict>"
              "<key>outside</key><dict><key>x</key><integer>200</integer><key>y</key><integer>0</integer>"
              "<key>w</key><integer>100</integer><key>h</key><integer>100</integer></dict>"
              "</dict></dict></plist>");
    writeFile("lost.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>texture</key><string>lost.png</string></dict></plist>");
    LogCapture log;
    // One bad frame does not fail the atlas: the call succeeds and the good frame is usable. A
    // missing image or a missing plist, checked below, does fail it.
    EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(inData("pieces.plist")));
    EXPECT_NE(nullptr, SpriteFrameCache::instance().getSpriteFrameByName("inside"));
    EXPECT_EQ(nullptr, SpriteFrameCache::instance().getSpriteFrameByName("outside"));
    EXPECT_TRUE(log.contains("outside"));
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(inData("lost.plist")));
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/none.plist"));
}

}  // namespace
