#pragma once
// The renderer on OpenGL ES 2.0 (only what WebGL 1 also has): one shader, premultiplied alpha,
// consecutive quads with the same texture and blend mode in one draw call. Needs a current
// GL context for its whole life; one renderer at a time owns the textures' GPU handles.
#include <memory>

#include "engine/render/renderer.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    // Starts building the shader; false with a log line when the context cannot make its
    // objects. Whether it built is known at the first frame (a log line, and nothing drawn).
    // withBGRX: it also draws textures in the BGRX layout (Texture::texelsAreBGRX), at a small
    // cost to every pixel; without, those draw as if RGBA.
    bool init(bool withBGRX = false);
    void beginFrame(Size framePixels, Color4F clearColor) override;
    // The area is the outermost scissor box, the clear's included.
    void beginFrameWithin(Size framePixels, Color4F clearColor, const Rect& area) override;
    void drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) override;
    void pushClip(const Rect& framePixels) override;
    void popClip() override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    std::size_t drawCallsLastFrame() const override;
    // On (the default): quads may also join an earlier batch of their texture when nothing
    // drawn in between overlaps them, which leaves every pixel as painter's order has it.
    // Off: only directly consecutive quads share a draw call.
    void setReordering(bool enabled);
    // The context is gone (a browser drops it for a page in the background): its objects are
    // forgotten without a GL call, and every texture uploads again into the next renderer.
    // Nothing is drawn until a new renderer takes over.
    void abandonContext();

private:
    void start(Size framePixels, Color4F clearColor);  // with the clip stack set for the frame
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
