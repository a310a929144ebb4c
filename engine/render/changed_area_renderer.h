#pragma once
// A renderer in front of another that redraws only where a frame differs from the one before.
// It keeps what each frame hands it (every run of quads with its texture, the texture's
// versions, the blend mode and the clip it is drawn in; every clip change) and compares the
// frame, when it ends, with the last one: the runs alike at the start and at the end stand as
// they were, and the target redraws just the box around the runs in between, the old ones and
// the new, each cut to its clip. Outside that box both frames are the same runs in the same
// order over the same clear, so their pixels are the same. This holds only where the target's
// pixels outside the box still show the last frame: a kept framebuffer, or a window that is
// shown the box alone.
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class ChangedAreaRenderer : public Renderer {
public:
    explicit ChangedAreaRenderer(Renderer& target) : target_(target) {}
    void beginFrame(Size framePixels, Color4F clearColor) override;
    void drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) override;
    void pushClip(const Rect& framePixels) override;
    void popClip() override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        return target_.readPixels(rgba, width, height);
    }
    std::size_t drawCallsLastFrame() const override { return target_.drawCallsLastFrame(); }
    // Quads made before a texture changed in the same frame (a glyph page grew) were made for
    // pixels that are gone by its end: such a frame is visited again, once, before it is drawn.
    bool wantsVisitAgain() const override { return again_; }

    // The frame pixels the last frame redrew, in whole pixels: empty when it looked like the
    // one before, the whole frame when there was none to compare it with.
    const Rect& lastDrawnArea() const { return drawn_; }
    bool lastDrewWholeFrame() const { return whole_; }
    // The target no longer shows the last frame (an uncovered window): the next is drawn whole.
    void forgetLastFrame() { haveLast_ = false; }

private:
    enum class Kind : std::uint8_t { QUADS, PUSH_CLIP, POP_CLIP };
    struct Run {
        Kind kind = Kind::QUADS;
        BlendMode blend = BlendMode::PREMULTIPLIED;
        bool clipped = false;  // QUADS: drawn inside `clip`
        const Texture* texture = nullptr;
        std::uint64_t version = 0, paramsVersion = 0;
        std::uint64_t steadySince = 0;     // the texels the quads sample are unchanged since
        std::size_t first = 0, count = 0;  // QUADS: the run's quads in its frame
        Rect clip;                         // PUSH_CLIP: the rectangle; QUADS: the clip in force
    };
    struct Used {
        const Texture* texture;
        std::uint64_t version, paramsVersion;
    };
    struct Frame {
        Size size;
        Color4F clear;
        std::vector<Run> runs;
        std::vector<Quad> quads;
        std::vector<Rect> clips;  // while recording: the clip stack, each the intersection so far
        std::vector<Used> textures;  // while recording: each texture as first drawn
        bool texturesChanged = false;
    };

    // `x` of the frame before, `y` of the frame after it: the same quads of the same pixels.
    static bool alike(const Frame& a, const Run& x, const Frame& b, const Run& y);
    // Where `next_` may differ from `last_`, in whole frame pixels; sets whole_.
    Rect changedArea();
    void replay();
    void noteTexture(const Run& run);

    Renderer& target_;
    Frame last_, next_;
    bool haveLast_ = false, whole_ = false, again_ = false;
    Rect drawn_;
};

}  // namespace engine
