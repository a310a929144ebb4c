#pragma once
// What the scene graph hands a renderer: textured quads with four corners in frame pixels
// (origin bottom-left, y up, already projected), texture coordinates and a premultiplied
// colour. A renderer batches consecutive quads with the same texture and blend mode.
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Texture;

struct QuadVertex {
    float x, y;          // frame pixels
    float u, v;          // texture coordinates (0..1; beyond 1 repeats where the texture says so)
    std::uint8_t r, g, b, a;  // premultiplied by a
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex corners[4];
};

enum class BlendMode { PREMULTIPLIED, ADDITIVE };

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Size framePixels, Color4F clearColor) = 0;
    // A frame that clears and draws only the pixels inside `area` (frame pixels) and leaves the
    // others as they are. A renderer that cannot limit its drawing draws the whole frame.
    virtual void beginFrameWithin(Size framePixels, Color4F clearColor, const Rect& area) {
        (void)area;
        beginFrame(framePixels, clearColor);
    }
    // `texture` null means a plain colour (a white texel).
    virtual void drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) = 0;
    // Nested clip rectangles in frame pixels; what is drawn is limited to their intersection.
    virtual void pushClip(const Rect& framePixels) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
    // True when the frame just ended was not drawn and wants to be visited again: a renderer
    // that draws the frame at its end, when a texture changed while it was visited.
    virtual bool wantsVisitAgain() const { return false; }
    // Top-down RGBA rows of the last frame; false when the renderer has no pixels.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) { (void)rgba; (void)width; (void)height; return false; }
    virtual std::size_t drawCallsLastFrame() const = 0;
};

// Counts and keeps the quads of a frame; serves the tests that need no pixels.
class NullRenderer : public Renderer {
public:
    struct Batch {
        const Texture* texture;
        BlendMode blend;
        std::vector<Quad> quads;
    };
    void beginFrame(Size, Color4F) override { batches_.clear(); quadCount_ = 0; }
    void drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) override;
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    std::size_t drawCallsLastFrame() const override { return batches_.size(); }
    const std::vector<Batch>& batches() const { return batches_; }
    std::size_t quadCount() const { return quadCount_; }

private:
    std::vector<Batch> batches_;
    std::size_t quadCount_ = 0;
};

}  // namespace engine
