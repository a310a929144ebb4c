// The renderer on its own: batching, blending, clipping, texture upload and read-back.
#include "engine/render/gl_renderer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref_counted.h"
#include "engine/files/file_utils.h"
#include "tests/support/offscreen_scene.h"

using namespace engine;
using render_test::near;
using render_test::Pixel;

namespace {

// Draws small scenes into a 64x64 offscreen OpenGL ES context and judges the renderer by the
// pixels read back and by its draw call count. The helpers build quads, one-texel textures and
// pictures that upload themselves. A typical test calls begin(), draws, calls end() and then
// samples pixels with at(), which reads the finished frame once and reuses it until the next
// end(). Tests of context loss call create() again on the same offscreen object, and must then
// fetch the renderer pointer anew before drawing. Where no context can be made, the tests are
// skipped.
constexpr int SIZE = 64;

// Corners run bottom-left, bottom-right, top-left, top-right. Positions have y up while texture
// rows run down, so the bottom corners take the larger v. The colour goes into the vertices as
// given, so a translucent one must already be premultiplied.
Quad quad(Rect r, Color4B c = Color4B(255, 255, 255, 255), Rect uv = Rect(0, 0, 1, 1)) {
    Quad q;
    const float xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
    const float ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
    const float us[4] = {uv.minX(), uv.maxX(), uv.minX(), uv.maxX()};
    const float vs[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) q.corners[i] = {xs[i], ys[i], us[i], vs[i], c.r, c.g, c.b, c.a};
    return q;
}

// With a single texel, the texture coordinates do not affect the colour. The texture premultiplies
// what it is given: (255, 0, 0, 128) is held as (128, 0, 0, 128).
Texture* plain(Color4B c) { return render_test::textureOf(1, 1, {c}); }

// A 2x2 picture the platform holds, each texel these four bytes as uploaded; `uploads` counts
// its uploads.
Texture* heldPicture(const std::string& name, std::array<std::uint8_t, 4> texel, bool bgrx, int& uploads) {
    Texture::HeldImage held;
    held.width = held.height = 2;
    held.bgrx = bgrx;
    // The texel is copied into the function but the counter is held by reference, so the caller's
    // counter must outlive the last upload.
    held.upload = [texel, &uploads] {
        ++uploads;
        std::vector<std::uint8_t> texels;
        for (int i = 0; i < 4; ++i) texels.insert(texels.end(), texel.begin(), texel.end());
        // Fills whichever texture is bound at the time, so the renderer has to bind its own before
        // calling. The bytes go up in the order given even for a BGRX picture, which leaves
        // putting red and blue right to the drawing.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return true;
    };
    held.readPixel = [](int, int) { return std::optional<Color4B>(); };
    // No file of this name is needed: the picture is registered under it first, and the creation
    // that follows takes it from there.
    Texture::preloadHeldImage(name, held);
    return Texture::createWithImageFile(name);
}

class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the tests need no check of their
        // own for a context.
        if (!gl_.create(SIZE, SIZE)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 context here";
        renderer_ = dynamic_cast<GLRenderer*>(gl_.renderer());
        ASSERT_NE(nullptr, renderer_);
    }
    // Runs before the members are destroyed, so textures left in the pool are released while the
    // context that holds their handles still exists.
    void TearDown() override { ReleasePool::drain(); }

    void begin() { renderer_->beginFrame(Size(SIZE, SIZE), Color4F(0, 0, 0, 1)); }
    void draw(Texture* texture, Rect r, BlendMode blend = BlendMode::PREMULTIPLIED, Rect uv = Rect(0, 0, 1, 1)) {
        Quad q = quad(r, Color4B(255, 255, 255, 255), uv);
        renderer_->drawQuads(texture, blend, &q, 1);
    }
    // Pixel at (x, y) with y up, as quads are placed.
    Pixel at(int x, int y) {
        // The frame is read on the first call and kept, as tests sample many pixels of one frame.
        if (pixels_.empty()) {
            EXPECT_TRUE(renderer_->readPixels(pixels_, width_, height_));
        }
        // The rows read back start at the top, so y is flipped: for y = 0 in a frame 64 high, row
        // 63 is used.
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
        return {p[0], p[1], p[2]};
    }
    void end() {
        renderer_->endFrame();
        // Drops the previous frame's pixels; without this, at() would go on answering from them.
        pixels_.clear();
    }

    platform::OffscreenGL gl_;
    GLRenderer* renderer_ = nullptr;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(GLRendererTest, DrawCallsPerFrame) {
    RefPtr<Texture> a(plain(Color4B(255, 0, 0, 255))), b(plain(Color4B(0, 255, 0, 255)));
    struct Step {
        Texture* texture;
        Rect rect;
        BlendMode blend;
    };
    const BlendMode P = BlendMode::PREMULTIPLIED, ADD = BlendMode::ADDITIVE;
    struct Case {
        const char* what;
        bool reordering;
        std::vector<Step> steps;
        std::size_t calls;
    };
    std::vector<Step> apart, stacked;
    // Eight tiles 8 wide fill the row from 0 to 64 with the textures alternating. None overlap, so
    // tiles of one texture can be drawn together, giving two calls; in painter's order each change
    // of texture costs a call, giving eight.
    for (int i = 0; i < 8; ++i) apart.push_back({i % 2 ? b.get() : a.get(), Rect(i * 8.f, 0, 8, 8), P});
    // The same alternation on one spot: each quad covers the one before, so none may move past
    // another and eight calls remain.
    for (int i = 0; i < 8; ++i) stacked.push_back({i % 2 ? b.get() : a.get(), Rect(0, 0, 16, 16), P});
    // In the last case the third quad joins the first by passing over the second, which it does
    // not overlap: they occupy 16 to 24 and 8 to 16. The quads outside the frame must not cost a
    // call at all.
    const Case cases[] = {
        {"one texture", true, std::vector<Step>(40, Step{a.get(), Rect(4, 4, 8, 8), P}), 1},
        {"two textures side by side", true, apart, 2},
        {"two textures side by side, painter's order only", false, apart, 8},
        {"two textures on top of each other", true, stacked, 8},
        {"one texture, two blend modes", true, {{a.get(), Rect(0, 0, 8, 8), P}, {a.get(), Rect(0, 0, 8, 8), ADD}}, 2},
        {"plain colour is the white texel", true, {{nullptr, Rect(0, 0, 8, 8), P}, {nullptr, Rect(8, 0, 8, 8), P}}, 1},
        {"outside the frame", true, {{a.get(), Rect(-20, 0, 10, 10), P}, {a.get(), Rect(70, 70, 5, 5), P}}, 0},
        {"touching edges do not overlap", true,
         {{a.get(), Rect(0, 0, 8, 8), P}, {b.get(), Rect(8, 0, 8, 8), P}, {a.get(), Rect(16, 0, 8, 8), P}}, 2},
    };
    for (const Case& c : cases) {
        renderer_->setReordering(c.reordering);
        begin();
        for (const Step& s : c.steps) draw(s.texture, s.rect, s.blend);
        end();
        EXPECT_EQ(c.calls, renderer_->drawCallsLastFrame()) << c.what;
    }
}

TEST_F(GLRendererTest, ReorderedBatchesDrawWhatPaintersOrderDraws) {
    RefPtr<Texture> red(plain(Color4B(255, 0, 0, 255))), green(plain(Color4B(0, 255, 0, 128)));
    std::vector<std::uint8_t> expected;
    // Painter's order goes first, because its pixels are the reference for the reordered run.
    for (bool reordering : {false, true}) {
        renderer_->setReordering(reordering);
        begin();
        // Each step moves by (5, 3) while the red squares are 10 wide, so neighbours overlap. The
        // green is translucent, so a batch moved past an overlapping quad would change the blended
        // colour.
        for (int i = 0; i < 12; ++i) {
            draw(red.get(), Rect(i * 5.f, i * 3.f, 10, 10));
            draw(green.get(), Rect(i * 5.f + 3, i * 3.f + 2, 6, 20));
        }
        renderer_->endFrame();
        std::vector<std::uint8_t> drawn;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer_->readPixels(drawn, w, h));
        if (!reordering) {
            expected = drawn;
        } else {
            EXPECT_EQ(expected, drawn);
        }
    }
}

TEST_F(GLRendererTest, BlendingIsPremultiplied) {
    RefPtr<Texture> blue(plain(Color4B(0, 0, 255, 255))), halfRed(plain(Color4B(255, 0, 0, 128)));
    begin();
    draw(blue.get(), Rect(0, 0, 64, 64));
    draw(halfRed.get(), Rect(0, 0, 32, 64));
    draw(halfRed.get(), Rect(32, 0, 32, 64), BlendMode::ADDITIVE);
    Quad faded = quad(Rect(0, 40, 64, 10), Color4B(0, 0, 0, 128));  // colour arrives premultiplied
    renderer_->drawQuads(nullptr, BlendMode::PREMULTIPLIED, &faded, 1);
    end();
    // Over blue, the half red gives 128 red and leaves 255 * (1 - 128 / 255) = 127 blue. The
    // additive half keeps the full 255 blue. The faded black strip then scales 128 and 127 by the
    // same 127 / 255, to 64 and 63.
    EXPECT_TRUE(near({128, 0, 127}, at(10, 10)));
    EXPECT_TRUE(near({128, 0, 255}, at(50, 10)));
    EXPECT_TRUE(near({64, 0, 63}, at(10, 45)));
}

// An opaque plain quad over the whole frame becomes the clear colour: what lies beneath it is
// never drawn, and the pixels are those painter's order gives.
TEST_F(GLRendererTest, AnOpaqueFullFrameQuadClearsInsteadOfDrawing) {
    const struct {
        const char* what;
        Rect cover;
        std::uint8_t alpha;
        bool clipped;
        Pixel underneath;  // where only the red quad and the cover lie
        std::size_t calls;  // the cover and the blue quad share the white texel
    } cases[] = {
        {"whole frame, opaque", Rect(0, 0, SIZE, SIZE), 255, false, {0, 200, 0}, 1},
        {"beyond the frame", Rect(-5, -5, SIZE + 10, SIZE + 10), 255, false, {0, 200, 0}, 1},
        {"one pixel short", Rect(0, 0, SIZE - 1, SIZE), 255, false, {0, 200, 0}, 2},
        {"translucent", Rect(0, 0, SIZE, SIZE), 128, false, {127, 100, 0}, 2},
        {"inside a clip", Rect(0, 0, SIZE, SIZE), 255, true, {0, 200, 0}, 2},
    };
    RefPtr<Texture> red(plain(Color4B(255, 0, 0, 255)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        // The clip is as large as the frame and cuts nothing off, yet the cover must then be drawn
        // as a quad: the expected count goes from one call to two.
        if (c.clipped) renderer_->pushClip(Rect(0, 0, SIZE, SIZE));
        draw(red.get(), Rect(0, 0, 32, 32));
        const float a = c.alpha / 255.f;
        // Premultiplied by hand: for alpha 128, 200 * 128 / 255 is 100.4, which the added half and
        // the cast turn into 100. Over red that leaves 127 red and 100 green.
        Quad cover = quad(c.cover, Color4B(0, static_cast<std::uint8_t>(200 * a + 0.5f), 0, c.alpha));
        renderer_->drawQuads(nullptr, BlendMode::PREMULTIPLIED, &cover, 1);
        Quad blue = quad(Rect(40, 40, 8, 8), Color4B(0, 0, 255, 255));
        renderer_->drawQuads(nullptr, BlendMode::PREMULTIPLIED, &blue, 1);
        if (c.clipped) renderer_->popClip();
        end();
        EXPECT_TRUE(near(c.underneath, at(10, 10)));
        // The blue quad comes after the cover, so turning the cover into a clear must not wipe it
        // out.
        EXPECT_TRUE(near({0, 0, 255}, at(44, 44)));
        EXPECT_EQ(c.calls, renderer_->drawCallsLastFrame());
    }
}

TEST_F(GLRendererTest, ClipsNestAndPopBack) {
    begin();
    renderer_->pushClip(Rect(10, 10, 40, 40));
    // Nested clips intersect: x 10 to 50 with 30 to 70, and y 10 to 50 with 0 to 20, leave 30 to
    // 50 by 10 to 20 for the white quad.
    renderer_->pushClip(Rect(30, 0, 40, 20));
    draw(nullptr, Rect(0, 0, 64, 64));
    // Popping has to bring back the outer clip, not lift clipping altogether: the grey quad
    // reaches up to y = 64 but may show only up to 50.
    renderer_->popClip();
    Quad grey = quad(Rect(0, 40, 64, 24), Color4B(100, 100, 100, 255));
    renderer_->drawQuads(nullptr, BlendMode::PREMULTIPLIED, &grey, 1);
    renderer_->popClip();
    renderer_->popClip();  // one too many changes nothing
    end();
    EXPECT_TRUE(near({255, 255, 255}, at(35, 15)));
    EXPECT_TRUE(near({0, 0, 0}, at(25, 15)));   // inside the outer clip only
    EXPECT_TRUE(near({0, 0, 0}, at(35, 25)));   // above the inner clip
    EXPECT_TRUE(near({100, 100, 100}, at(15, 45)));
    EXPECT_TRUE(near({0, 0, 0}, at(15, 55)));   // past the outer clip
}

TEST_F(GLRendererTest, SamplingFollowsTheTexturesFilterAndWrap) {
    // 2x2 texels: black and white checks.
    RefPtr<Texture> checks(render_test::textureOf(2, 2, {Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255),
                                                          Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255)}));
    checks->setFilter(Texture::Filter::NEAREST);
    checks->setWrap(Texture::Wrap::REPEAT);
    begin();
    // Four repeats over 64 pixels make 16 pixels a repeat and 8 a texel. Pixel (52, 4) lies in the
    // fourth repeat, 4 pixels in, and so has the colour of (4, 4).
    draw(checks.get(), Rect(0, 0, 64, 32), BlendMode::PREMULTIPLIED, Rect(0, 0, 4, 2));  // 4x2 repeats
    end();
    // Each check is 8 pixels; the pattern repeats every 16.
    EXPECT_TRUE(near({255, 255, 255}, at(4, 4)));
    EXPECT_TRUE(near({0, 0, 0}, at(12, 4)));
    EXPECT_TRUE(near({255, 255, 255}, at(52, 4)));
    EXPECT_TRUE(near({0, 0, 0}, at(52, 12)));

    // The texture is already uploaded and its texels do not change, so the new filter and wrap
    // have to take effect by themselves.
    checks->setFilter(Texture::Filter::LINEAR);
    checks->setWrap(Texture::Wrap::CLAMP);
    begin();
    draw(checks.get(), Rect(0, 0, 64, 64));
    end();
    // Halfway across the top texel row, where linear sampling mixes black and white about evenly;
    // nearest sampling would give one or the other.
    Pixel middle = at(32, 48);
    EXPECT_GT(middle.r, 60);
    EXPECT_LT(middle.r, 195);
    // Less than half a texel from the corner, clamping gives the corner texel alone. Repeating
    // would blend in the white texels from the opposite edges.
    EXPECT_TRUE(near({0, 0, 0}, at(2, 62)));
}

// Linear sampling where each texel lies on a pixel gives the texels as they are (the renderer
// may sample those nearest); anywhere else it still blends neighbours.
TEST_F(GLRendererTest, LinearSamplingKeepsTexelsOnlyWhereTheyLieOnPixels) {
    constexpr int TEXELS = 8;
    std::vector<Color4B> texels;
    for (int i = 0; i < TEXELS * TEXELS; ++i)
        texels.push_back((i / TEXELS + i % TEXELS) % 2 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 255));
    RefPtr<Texture> checks(render_test::textureOf(TEXELS, TEXELS, texels));
    const float quarterTexel = 0.25f / TEXELS;
    struct Case {
        const char* what;
        Rect rect, uv;
        bool keepsTexels;
    };
    // The cases that must blend each break one condition: a quad off the pixel grid in x or in y,
    // texels 12 / 8 = 1.5 pixels wide, or 7.75 texels spread over 8 pixels.
    const Case cases[] = {
        {"one texel a pixel", Rect(8, 8, 8, 8), Rect(0, 0, 1, 1), true},
        {"one texel a pixel, mirrored", Rect(8, 8, 8, 8), Rect(1, 0, -1, 1), true},
        {"half a pixel off", Rect(8.5f, 8, 8, 8), Rect(0, 0, 1, 1), false},
        {"half a pixel up", Rect(8, 8.5f, 8, 8), Rect(0, 0, 1, 1), false},
        {"a texel and a half a pixel", Rect(8, 8, 12, 12), Rect(0, 0, 1, 1), false},
        {"a quarter texel into the texture", Rect(8, 8, 8, 8), Rect(quarterTexel, 0, 1 - quarterTexel, 1), false},
    };
    for (const Case& c : cases) {
        begin();
        draw(checks.get(), c.rect, BlendMode::PREMULTIPLIED, c.uv);
        end();
        bool blended = false;
        // Only pixels 9 to 14 are looked at, away from the quad's border, where a half-pixel
        // offset could bring in the background.
        for (int y = 9; y < 15; ++y) {
            for (int x = 9; x < 15; ++x) blended = blended || (at(x, y).r > 20 && at(x, y).r < 235);
        }
        EXPECT_EQ(!c.keepsTexels, blended) << c.what;
        if (c.keepsTexels) {
            // The texture's top row is drawn at the top (texel row 0 at y 15).
            const bool mirrored = c.uv.size.width < 0;
            for (int y = 8; y < 16; ++y) {
                for (int x = 8; x < 16; ++x) {
                    // The quad starts at pixel 8. Mirrored, x = 8 shows column 7; y = 15 is the
                    // top pixel row and shows texel row 0.
                    const int column = mirrored ? 15 - x : x - 8, row = 15 - y;
                    EXPECT_EQ(texels[row * TEXELS + column].r, at(x, y).r) << c.what << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(GLRendererTest, RepeatingTextureOfAnyOtherSizeIsClamped) {
    std::vector<Color4B> texels(9, Color4B(0, 0, 0, 255));
    texels[2] = Color4B(255, 255, 255, 255);  // top-right texel
    RefPtr<Texture> odd(render_test::textureOf(3, 3, texels));
    odd->setFilter(Texture::Filter::NEAREST);
    // OpenGL ES 2.0 allows repeating only for textures whose sides are powers of two, which 3 is
    // not.
    odd->setWrap(Texture::Wrap::REPEAT);
    LogCapture log;
    begin();
    draw(odd.get(), Rect(0, 0, 64, 64), BlendMode::PREMULTIPLIED, Rect(0, 0, 2, 1));
    end();
    EXPECT_TRUE(log.contains("not a power of two"));
    EXPECT_TRUE(near({255, 255, 255}, at(60, 62)));  // the edge texel stretched, not the pattern again
    // This pixel tells the two apart: u is 2 * 36.5 / 64 = 1.14, so a repeat would show the black
    // first column, while clamping shows the white last one. At x = 60 both would be white.
    EXPECT_TRUE(near({255, 255, 255}, at(36, 62)));
}

TEST_F(GLRendererTest, ChangedTexturePixelsGoUpAgainAndEarlierQuadsKeepTheOld) {
    RefPtr<Texture> texture(plain(Color4B(255, 0, 0, 255)));
    begin();
    draw(texture.get(), Rect(0, 0, 32, 64));
    const std::uint8_t green[] = {0, 255, 0, 255};
    // Changed in the middle of a frame. The quad already handed over must still be drawn with the
    // red texel, so it cannot share a call with the one after the change.
    std::copy(std::begin(green), std::end(green), texture->mutablePixels().data());
    draw(texture.get(), Rect(32, 0, 32, 64));
    end();
    EXPECT_TRUE(near({255, 0, 0}, at(10, 10)));
    EXPECT_TRUE(near({0, 255, 0}, at(50, 10)));
    EXPECT_EQ(2u, renderer_->drawCallsLastFrame());
}

TEST_F(GLRendererTest, TextureHandlesAreFreedWithTheTextureAndRenewedWithTheContext) {
    Texture* texture = plain(Color4B(0, 0, 255, 255));
    // Held by hand and not by a RefPtr, so that the test decides when the last reference goes.
    texture->retain();
    begin();
    draw(texture, Rect(0, 0, 64, 64));
    end();
    GLuint handle = texture->gpuHandle;
    ASSERT_NE(0u, handle);
    EXPECT_TRUE(glIsTexture(handle));

    // A second context: the texture uploads again instead of naming a texture of the first.
    ASSERT_TRUE(gl_.create(SIZE, SIZE));
    renderer_ = dynamic_cast<GLRenderer*>(gl_.renderer());
    EXPECT_EQ(0u, texture->gpuHandle);
    begin();
    draw(texture, Rect(0, 0, 64, 64));
    end();
    EXPECT_TRUE(near({0, 0, 255}, at(5, 5)));

    handle = texture->gpuHandle;
    // The pool's reference has to go first; release() then drops the last one, and the handle must
    // be deleted at that moment. The texture may not be touched afterwards.
    ReleasePool::drain();
    texture->release();
    EXPECT_FALSE(glIsTexture(handle));
}

// A texture from a file lets its pixels go once uploaded, keeps what it is for sizes, and
// decodes the file again for the next context; a made-up texture keeps its pixels.
TEST_F(GLRendererTest, FileTexturesLetTheirPixelsGoOnceUploaded) {
    // This fixture sets up no search paths of its own, so the test names the resource directory
    // before loading by relative path.
    FileUtils::instance().setSearchPaths({KANA_TEST_RESOURCES});
    RefPtr<Texture> file(Texture::createWithImageFile("Juego/circulo.png"));
    RefPtr<Texture> made(plain(Color4B(0, 0, 255, 255)));
    ASSERT_TRUE(file);
    // Copied before the first draw, because the upload empties the file texture's pixels.
    const std::vector<std::uint8_t> decoded = render_test::bytesOf(*file);
    const auto drawBoth = [&] {
        begin();
        draw(file.get(), Rect(0, 0, 64, 64));
        draw(made.get(), Rect(0, 0, 4, 4));
        end();
    };
    drawBoth();
    std::vector<std::uint8_t> first;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer_->readPixels(first, w, h));
    EXPECT_TRUE(file->pixels().empty());
    EXPECT_EQ(256, file->getPixelsWide());
    EXPECT_EQ(4u, made->pixels().size());

    ASSERT_TRUE(gl_.create(SIZE, SIZE));
    renderer_ = dynamic_cast<GLRenderer*>(gl_.renderer());
    drawBoth();
    std::vector<std::uint8_t> second;
    ASSERT_TRUE(renderer_->readPixels(second, w, h));
    // In the new context the file texture has no pixels in memory to upload, so an equal frame
    // shows that the file was decoded again.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(file->ensurePixels());
    EXPECT_EQ(decoded, render_test::bytesOf(*file));
}

// A picture the platform holds fills its texture itself: once per context, never again for a
// frame that draws it unchanged, and again for a new context.
TEST_F(GLRendererTest, AHeldPictureUploadsItselfOncePerContext) {
    // Declared before the texture, whose upload function refers to it.
    int uploads = 0;
    RefPtr<Texture> texture(heldPicture("held.png", {0, 255, 0, 255}, false, uploads));
    ASSERT_TRUE(texture);
    for (int frame = 0; frame < 2; ++frame) {
        begin();
        draw(texture.get(), Rect(0, 0, 64, 64));
        end();
        EXPECT_TRUE(near({0, 255, 0}, at(20, 20)));
    }
    EXPECT_EQ(1, uploads);
    ASSERT_TRUE(gl_.create(SIZE, SIZE));
    renderer_ = dynamic_cast<GLRenderer*>(gl_.renderer());
    begin();
    draw(texture.get(), Rect(0, 0, 64, 64));
    end();
    EXPECT_TRUE(near({0, 255, 0}, at(20, 20)));
    EXPECT_EQ(2, uploads);
}

// A held picture in its decoder's BGRX layout (its unused byte not 255) draws in its own
// colours, opaque, and the plain texture drawn after it in the same frame is read as RGBA, by
// a renderer that reads that layout.
TEST_F(GLRendererTest, APictureHeldInBGRXDrawsInItsColoursBesidePlainTextures) {
    GLRenderer withBGRX;  // before the textures: it outlives them
    ASSERT_TRUE(withBGRX.init(true));
    renderer_ = &withBGRX;
    int uploads = 0;
    RefPtr<Texture> picture(heldPicture("bgrx.png", {50, 100, 200, 0}, true, uploads));  // blue, green, red, unused
    ASSERT_TRUE(picture);
    const std::uint8_t green[4] = {0, 255, 0, 255};
    RefPtr<Texture> plain(Texture::createWithRGBA(1, 1, green, "plain"));
    begin();
    // Green lies under the left half of the picture to give its unused byte away: taken as alpha,
    // the 0 would let the green through at (10, 20).
    draw(plain.get(), Rect(0, 0, 32, 64));
    draw(picture.get(), Rect(0, 0, 64, 64));
    // Overlaps the picture and so has to be drawn after it. If the red and blue swap or the forced
    // opacity carried over from the picture, plain textures would be drawn in the wrong layout.
    draw(plain.get(), Rect(32, 0, 32, 64));
    end();
    EXPECT_TRUE(near({200, 100, 50}, at(10, 20)));
    EXPECT_TRUE(near({0, 255, 0}, at(50, 20)));
    // `withBGRX` is a local and ends with this test, so the fixture's pointer goes back to the
    // context's own renderer.
    renderer_ = dynamic_cast<GLRenderer*>(gl_.renderer());
}

TEST_F(GLRendererTest, ReadPixelsIsTopRowFirst) {
    begin();
    // A strip one pixel high at y = 0, so of the two rows checked only the bottom one is white.
    draw(nullptr, Rect(0, 0, 64, 1));
    renderer_->endFrame();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer_->readPixels(rgba, w, h));
    ASSERT_EQ(SIZE, w);
    ASSERT_EQ(SIZE, h);
    EXPECT_EQ(255, rgba[(SIZE - 1) * SIZE * 4]);  // the bottom row comes last
    EXPECT_EQ(0, rgba[0]);
}

TEST_F(GLRendererTest, ShotIsAnOpaquePNG) {
    begin();
    Quad translucent = quad(Rect(0, 0, 64, 64), Color4B(0, 64, 0, 64));
    renderer_->drawQuads(nullptr, BlendMode::PREMULTIPLIED, &translucent, 1);
    renderer_->endFrame();
    std::string path = ::testing::TempDir() + "shot_test.png";
    ASSERT_TRUE(gl_.writePNG(path));
    std::vector<std::uint8_t> png = FileUtils::instance().getData(path);
    // Makes sure that the four signature bytes compared next exist.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string("\x89PNG", 4), std::string(png.begin(), png.begin() + 4));
    RefPtr<Texture> read(Texture::createWithImageFile(path));
    ASSERT_TRUE(read);
    EXPECT_EQ(SIZE, read->getPixelsWide());
    EXPECT_EQ(255, read->pixels()[3]);
    // The green was already premultiplied and lies over black, so 64 stays 64. As the file's alpha
    // is 255, loading it does not scale the value again.
    EXPECT_NEAR(64, read->pixels()[1], 2);
}

}  // namespace
