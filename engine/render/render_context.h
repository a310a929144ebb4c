#pragma once
// State of one visit of the scene: the renderer, the camera that projects design points onto
// frame pixels, the opacity multiplier of transitions, and the draw-order counter.
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

class View;

class RenderContext {
public:
    RenderContext(Renderer* renderer, const View& view);

    // Design point in world space (z towards the viewer) -> frame pixels, y up. The camera
    // looks at the design area's centre from the distance at which a 60-degree vertical
    // field of view shows the design height 1:1 at z = 0.
    Vec2 project(Vec3 world) const;

    // Emits one quad: `corners` in node space (bl, br, tl, tr), mapped by `worldTransform`,
    // projected; `color` is straight (not premultiplied) and multiplied by the context's fade.
    void addQuad(const Texture* texture, const Mat4& worldTransform, const Vec2 corners[4],
                 const Vec2 uvs[4], Color4B color, BlendMode blend = BlendMode::PREMULTIPLIED);
    void addQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count);

    void pushClip(const Rect& framePixels);
    void popClip();

    // Extra opacity for everything drawn (transitions fade whole scenes), 0..1.
    void setGlobalAlpha(float alpha) { globalAlpha_ = alpha; }
    float getGlobalAlpha() const { return globalAlpha_; }

    std::uint64_t nextDrawOrder() { return ++drawOrder_; }
    Renderer* renderer() const { return renderer_; }
    const View& view() const { return view_; }

private:
    Renderer* renderer_;
    const View& view_;
    float eyeDistance_;
    Vec2 designCentre_;
    // The view's fit, read once per visit: every projected corner needs it.
    Vec2 viewportOrigin_;
    float scaleX_, scaleY_;
    float globalAlpha_ = 1;
    std::uint64_t drawOrder_ = 0;
};

}  // namespace engine
