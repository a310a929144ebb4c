#include "engine/render/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "engine/base/log.h"
#include "engine/render/quad_batcher.h"
#include "engine/render/texture.h"

// Contents:
//   shader      - one program: position in frame pixels, texture coordinates, premultiplied
//                 colour; and, when asked for, held pictures read in the BGRX layout
//   textures    - lazy upload by version; filter and wrap from the texture; the white texel
//   batching    - the quad batcher groups quads by texture and blend mode; each batch goes out
//                 in one glDrawElements over a dynamic vertex buffer and a static index buffer
//   clipping    - a stack of scissor rectangles

namespace engine {

namespace {

const char* const VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_pixelToClip;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_pixelToClip - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Texture and colour are both premultiplied, so a plain product is the right tint and fade.
// With BGRX_TEXELS defined, u_bgrx is 1 for an opaque texture in the BGRX layout, whose fourth
// byte means nothing. Only where such textures come: the choice costs every fragment (a tenth
// more of a frame's time in a software driver), and a second program would add its build to the
// first frame's wait.
const char* const FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
#ifdef BGRX_TEXELS
uniform float u_bgrx;
#endif
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
#ifdef BGRX_TEXELS
    texel = mix(texel, vec4(texel.bgr, 1.0), u_bgrx);
#endif
    gl_FragColor = texel * v_color;
}
)";
const char* const WITH_BGRX_TEXELS = "#define BGRX_TEXELS\n";

enum Attribute : GLuint { POSITION = 0, TEX_COORD = 1, COLOR = 2 };

// Off a whole pixel or texel by less than this, a coordinate samples as if on it.
constexpr float kOnTheGrid = 1e-3f;

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

bool whole(float value) { return std::fabs(value - std::round(value)) < kOnTheGrid; }

// An upright, unturned quad whose texels each cover one pixel, their edges on pixel edges: its
// pixel centres sample texel centres, where linear filtering gives each texel as it is.
bool texelsOnPixels(const Quad& q, float textureWidth, float textureHeight) {
    const QuadVertex &bl = q.corners[0], &br = q.corners[1], &tl = q.corners[2], &tr = q.corners[3];
    const bool upright = bl.x == tl.x && br.x == tr.x && bl.y == br.y && tl.y == tr.y;
    const bool unturned = bl.u == tl.u && br.u == tr.u && bl.v == br.v && tl.v == tr.v;
    if (!upright || !unturned) return false;
    const float texelsWide = std::fabs(br.u - bl.u) * textureWidth, texelsHigh = std::fabs(bl.v - tl.v) * textureHeight;
    return whole(bl.x) && whole(br.x) && whole(bl.y) && whole(tl.y) && whole(bl.u * textureWidth) &&
           whole(br.u * textureWidth) && whole(bl.v * textureHeight) && whole(tl.v * textureHeight) &&
           std::fabs(texelsWide - std::fabs(br.x - bl.x)) < kOnTheGrid &&
           std::fabs(texelsHigh - std::fabs(tl.y - bl.y)) < kOnTheGrid;
}

// The software GL driver samples nearest at a fraction of the cost of linear (a full-frame
// splash drawn one texel a pixel took it about a third less), and where every texel lies on a
// pixel the two give the same pixels.
bool samplesAsNearest(const Texture& texture, const std::vector<Quad>& quads) {
    if (texture.getFilter() != Texture::Filter::LINEAR) return false;
    const auto width = static_cast<float>(texture.getPixelsWide()), height = static_cast<float>(texture.getPixelsHigh());
    return std::all_of(quads.begin(), quads.end(), [&](const Quad& q) { return texelsOnPixels(q, width, height); });
}

void setFilter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

GLuint compile(GLenum type, const char* defines, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* const parts[2] = {defines, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint link(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, TEX_COORD, "a_texCoord");
    glBindAttribLocation(program, COLOR, "a_color");
    glLinkProgram(program);
    return program;
}

// Why a program did not link: the first shader that did not compile, or the link itself.
void logBuildFailure(GLuint program, GLuint vertex, GLuint fragment) {
    char info[512] = {};
    for (GLuint shader : {vertex, fragment}) {
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled) continue;
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        logTagged("render", "shader does not compile: %s", info);
        return;
    }
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    logTagged("render", "shader does not link: %s", info);
}

struct ScissorBox {
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
};

ScissorBox boxOf(const Rect& r) {
    auto x0 = static_cast<GLint>(std::lround(r.minX())), y0 = static_cast<GLint>(std::lround(r.minY()));
    auto x1 = static_cast<GLint>(std::lround(r.maxX())), y1 = static_cast<GLint>(std::lround(r.maxY()));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// One colour, opaque, drawn over every pixel of the frame as an upright rectangle.
bool coversFrame(const Quad& q, Size frame) {
    const QuadVertex &bl = q.corners[0], &br = q.corners[1], &tl = q.corners[2], &tr = q.corners[3];
    const bool upright = bl.x == tl.x && br.x == tr.x && bl.y == br.y && tl.y == tr.y;
    const bool covers = std::min(bl.x, br.x) <= 0 && std::max(bl.x, br.x) >= frame.width &&
                        std::min(bl.y, tl.y) <= 0 && std::max(bl.y, tl.y) >= frame.height;
    for (const QuadVertex& v : q.corners) {
        if (v.a != 255 || v.r != bl.r || v.g != bl.g || v.b != bl.b) return false;
    }
    return upright && covers;
}

ScissorBox intersect(const ScissorBox& a, const ScissorBox& b) {
    GLint x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    GLint x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

struct GLRenderer::Impl {
    GLuint program = 0, vertexBuffer = 0, indexBuffer = 0;
    // Kept until the first frame asks whether the program linked.
    GLuint vertexShader = 0, fragmentShader = 0;
    GLint pixelToClip = -1, bgrxTexels = -1;  // the latter -1 without BGRX_TEXELS
    bool drawingBGRX = false;                  // what u_bgrx says
    RefPtr<Texture> white;
    // Textures that hold a handle of this context, so the handles can be given back at the end.
    std::map<GLuint, Texture*> uploaded;

    Size frame;
    std::vector<ScissorBox> clips;
    std::size_t frameClips = 0;  // 1 when the frame is limited to an area: the bottom of `clips`
    QuadBatcher batcher;
    std::size_t drawCalls = 0, drawCallsLastFrame = 0;
    bool haveFrame = false;
    bool textureReleased = false;  // since the last frame began

    // The one renderer whose context owns the texture handles (the release hook is a plain function).
    static Impl* current;
    static void releaseTexture(unsigned handle);

    static bool needsUpload(const Texture& t) {
        return t.gpuHandle == 0 || t.uploadedVersion != t.version() || t.uploadedParamsVersion != t.paramsVersion();
    }
    bool programReady();
    void upload(Texture& t);
    void uploadPixels(Texture& t);
    void applyParameters(Texture& t);
    void drawBatch(const QuadBatcher::Batch& batch);
    bool clearsFrame(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) const;
    void clearTo(const QuadVertex& colour);
    void flush();
    void applyClip();
    void takeBackReleasedMemory();
};

GLRenderer::Impl* GLRenderer::Impl::current = nullptr;

void GLRenderer::Impl::releaseTexture(unsigned handle) {
    Impl* self = current;
    if (!self) return;
    auto it = self->uploaded.find(handle);
    if (it == self->uploaded.end()) return;
    // Quads of a dying texture still waiting to be drawn go out first.
    if (self->batcher.references(it->second)) self->flush();
    GLuint name = handle;
    glDeleteTextures(1, &name);
    self->uploaded.erase(it);
    self->textureReleased = true;
}

// A software GL driver keeps a deleted texture's memory until the frames that drew it are done
// and it starts on a new one after that: without the wait, the splash's 4 MB stayed beneath the
// main menu's first frame, whose textures went into fresh pages instead. The wait is for frames
// already given to the driver. A browser frees texture memory on its own, and there a finish
// waits for its GPU process.
void GLRenderer::Impl::takeBackReleasedMemory() {
    if (!textureReleased) return;
    textureReleased = false;
#if !defined(__EMSCRIPTEN__)
    glFinish();
#endif
}

// Asking how the build went waits for the driver to finish it, so the question waits for the
// first frame: a driver that compiles on its own thread (a browser's GPU process) builds the
// shader while the game sets up its first scene. A program that did not build draws nothing.
bool GLRenderer::Impl::programReady() {
    if (!vertexShader) return program != 0;
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) {
        pixelToClip = glGetUniformLocation(program, "u_pixelToClip");
        bgrxTexels = glGetUniformLocation(program, "u_bgrx");
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    } else {
        logBuildFailure(program, vertexShader, fragmentShader);
        glDeleteProgram(program);
        program = 0;
    }
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    vertexShader = fragmentShader = 0;
    return program != 0;
}

// The texture's own pixels, or an empty texture of its size when they cannot be had.
void GLRenderer::Impl::uploadPixels(Texture& t) {
    const bool havePixels = t.ensurePixels() && !t.pixels().empty();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.getPixelsWide(), t.getPixelsHigh(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 havePixels ? t.pixels().data() : nullptr);
}

void GLRenderer::Impl::upload(Texture& t) {
    if (t.gpuHandle == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t.gpuHandle = name;
        uploaded[name] = &t;
    }
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    if (t.uploadedVersion != t.version()) {
        if (!t.uploadHeldImage()) uploadPixels(t);
        t.uploadedVersion = t.version();
        t.releaseReloadablePixels();  // the GPU holds them now
    }
    if (t.uploadedParamsVersion != t.paramsVersion()) applyParameters(t);
}

void GLRenderer::Impl::applyParameters(Texture& t) {
    GLint filter = t.getFilter() == Texture::Filter::NEAREST ? GL_NEAREST : GL_LINEAR;
    // WebGL 1 samples a repeating texture only when both sides are powers of two; any other
    // size would draw black, so it is clamped instead.
    bool repeat = t.getWrap() == Texture::Wrap::REPEAT;
    if (repeat && !(isPowerOfTwo(t.getPixelsWide()) && isPowerOfTwo(t.getPixelsHigh()))) {
        logTagged("render", "texture \"%s\" is %dx%d, not a power of two: drawn clamped instead of repeated",
                  t.key().c_str(), t.getPixelsWide(), t.getPixelsHigh());
        repeat = false;
    }
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    setFilter(filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.uploadedParamsVersion = t.paramsVersion();
}

void GLRenderer::Impl::drawBatch(const QuadBatcher::Batch& batch) {
    glBindTexture(GL_TEXTURE_2D, batch.texture->gpuHandle);
    if (batch.texture->texelsAreBGRX() != drawingBGRX) {
        drawingBGRX = !drawingBGRX;
        glUniform1f(bgrxTexels, drawingBGRX ? 1.f : 0.f);
    }
    glBlendFunc(GL_ONE, batch.blend == BlendMode::ADDITIVE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Orphaning the buffer each time lets the driver keep drawing from the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.quads.size() * sizeof(Quad)), batch.quads.data(),
                 GL_STREAM_DRAW);
    const bool nearest = samplesAsNearest(*batch.texture, batch.quads);
    if (nearest) setFilter(GL_NEAREST);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    if (nearest) setFilter(GL_LINEAR);
    ++drawCalls;
}

// A plain opaque quad over the whole unclipped frame hides all that came before it.
bool GLRenderer::Impl::clearsFrame(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) const {
    return !texture && blend == BlendMode::PREMULTIPLIED && count == 1 && clips.size() == frameClips &&
           coversFrame(quads[0], frame);
}

// Filling the frame (or its area) with the clear costs a fraction of drawing the quad, and what
// waited to be drawn beneath it would not show.
void GLRenderer::Impl::clearTo(const QuadVertex& colour) {
    batcher.drain([](const QuadBatcher::Batch&) {});
    glClearColor(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::Impl::flush() {
    if (!program) return batcher.drain([](const QuadBatcher::Batch&) {});
    batcher.drain([this](const QuadBatcher::Batch& batch) { drawBatch(batch); });
}

// The scissor box is the innermost clip; quads wholly outside it are not even queued.
void GLRenderer::Impl::applyClip() {
    if (clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        batcher.setCullRect(Rect(0, 0, frame.width, frame.height));
        return;
    }
    const ScissorBox& box = clips.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
    batcher.setCullRect(Rect(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                             static_cast<float>(box.height)));
}

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() {
    Impl& s = *impl_;
    for (auto& [name, texture] : s.uploaded) {
        GLuint handle = name;
        glDeleteTextures(1, &handle);
    }
    if (s.vertexBuffer) glDeleteBuffers(1, &s.vertexBuffer);
    if (s.indexBuffer) glDeleteBuffers(1, &s.indexBuffer);
    if (s.program) glDeleteProgram(s.program);
    for (GLuint shader : {s.vertexShader, s.fragmentShader}) {
        if (shader) glDeleteShader(shader);
    }
    abandonContext();
}

void GLRenderer::abandonContext() {
    Impl& s = *impl_;
    if (Impl::current == &s) {
        setTextureReleaseHook(nullptr);
        Impl::current = nullptr;
    }
    // Textures outlive the context (caches, glyph atlases): they upload again into the next one.
    for (auto& [name, texture] : s.uploaded) {
        texture->gpuHandle = 0;
        texture->uploadedVersion = texture->uploadedParamsVersion = 0;
    }
    s.uploaded.clear();
    s.batcher.drain([](const QuadBatcher::Batch&) {});
    s.vertexBuffer = s.indexBuffer = s.program = s.vertexShader = s.fragmentShader = 0;
    s.haveFrame = false;
}

bool GLRenderer::init(bool withBGRX) {
    Impl& s = *impl_;
    s.vertexShader = compile(GL_VERTEX_SHADER, "", VERTEX_SHADER);
    s.fragmentShader = compile(GL_FRAGMENT_SHADER, withBGRX ? WITH_BGRX_TEXELS : "", FRAGMENT_SHADER);
    s.program = link(s.vertexShader, s.fragmentShader);
    // Sent to the driver now: a browser otherwise holds the build in its command buffer until
    // the first frame asks how it went, and then waits for all of it.
    glFlush();
    if (!s.vertexShader || !s.fragmentShader || !s.program) {
        logTagged("render", "no shader objects: the context is gone");
        return false;
    }

    // Every quad is two triangles bl-br-tl and tl-br-tr over its four corners.
    std::vector<GLushort> indices(QuadBatcher::MAX_QUADS_PER_BATCH * 6);
    for (std::size_t q = 0; q < QuadBatcher::MAX_QUADS_PER_BATCH; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &s.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.vertexBuffer);

    const std::uint8_t texel[4] = {255, 255, 255, 255};
    s.white = Texture::createWithRGBA(1, 1, texel, "white");

    Impl::current = &s;
    setTextureReleaseHook(&Impl::releaseTexture);
    return true;
}

void GLRenderer::beginFrame(Size framePixels, Color4F clearColor) {
    Impl& s = *impl_;
    s.clips.clear();
    s.frameClips = 0;
    start(framePixels, clearColor);
}

void GLRenderer::beginFrameWithin(Size framePixels, Color4F clearColor, const Rect& area) {
    Impl& s = *impl_;
    s.clips.assign(1, boxOf(area));
    s.frameClips = 1;
    start(framePixels, clearColor);
}

void GLRenderer::start(Size framePixels, Color4F clearColor) {
    Impl& s = *impl_;
    s.frame = framePixels;
    s.drawCalls = 0;
    s.batcher.drain([](const QuadBatcher::Batch&) {});
    s.haveFrame = true;

    auto width = static_cast<GLsizei>(std::lround(framePixels.width));
    auto height = static_cast<GLsizei>(std::lround(framePixels.height));
    glViewport(0, 0, width, height);
    s.applyClip();
    s.takeBackReleasedMemory();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(clearColor.r * clearColor.a, clearColor.g * clearColor.a, clearColor.b * clearColor.a, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);

    if (!s.programReady()) return;
    // The whole state of the one pipeline, set once a frame (nothing else draws in between).
    glEnable(GL_BLEND);
    glUseProgram(s.program);
    glUniform2f(s.pixelToClip, width > 0 ? 2.f / width : 0.f, height > 0 ? 2.f / height : 0.f);
    glUniform1f(s.bgrxTexels, 0.f);
    s.drawingBGRX = false;
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(TEX_COORD);
    glEnableVertexAttribArray(COLOR);
    auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
}

void GLRenderer::drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) {
    Impl& s = *impl_;
    if (count == 0) return;
    if (s.clearsFrame(texture, blend, quads, count)) {
        s.clearTo(quads[0].corners[0]);
        return;
    }
    // The renderer uploads pixels and parameters, which are the renderer's side of a texture.
    Texture& t = const_cast<Texture&>(texture ? *texture : *s.white);
    if (Impl::needsUpload(t)) {
        // A texture that changed while its quads wait (a growing glyph atlas) draws them with
        // the pixels they were made for before the new ones go up.
        if (s.batcher.references(&t)) s.flush();
        s.upload(t);
    }
    s.batcher.add(&t, blend, quads, count);
}

void GLRenderer::pushClip(const Rect& framePixels) {
    Impl& s = *impl_;
    s.flush();
    ScissorBox box = boxOf(framePixels);
    s.clips.push_back(s.clips.empty() ? box : intersect(s.clips.back(), box));
    s.applyClip();
}

void GLRenderer::popClip() {
    Impl& s = *impl_;
    if (s.clips.size() <= s.frameClips) return;
    s.flush();
    s.clips.pop_back();
    s.applyClip();
}

// The driver starts drawing the frame now, while the next one is built. A window's swap would
// start it too; a frame nobody swaps (offscreen, or shown later) otherwise waited for the next
// upload of a texture it drew or the read-back, and the software driver then drew it in series.
void GLRenderer::endFrame() {
    Impl& s = *impl_;
    s.flush();
    s.drawCallsLastFrame = s.drawCalls;
    s.clips.clear();
    s.frameClips = 0;
    s.applyClip();
    glFlush();
}

bool GLRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Impl& s = *impl_;
    if (!s.haveFrame) return false;
    width = static_cast<int>(std::lround(s.frame.width));
    height = static_cast<int>(std::lround(s.frame.height));
    if (width <= 0 || height <= 0) return false;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return glGetError() == GL_NO_ERROR;
}

std::size_t GLRenderer::drawCallsLastFrame() const { return impl_->drawCallsLastFrame; }

void GLRenderer::setReordering(bool enabled) { impl_->batcher.setReordering(enabled); }

}  // namespace engine
