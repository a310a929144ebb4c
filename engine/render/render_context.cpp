/*
 * Turns quads in node space into premultiplied quads in frame pixels and passes them to the
 * renderer. The constructor copies the view's fit and derives the camera from the design size, so
 * a later change of the view does not reach project. Without a renderer the drawing and clip calls
 * do nothing, while project still works.
 */
#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>

#include "engine/render/view.h"

namespace engine {

namespace {

constexpr float HALF_FIELD_OF_VIEW_RADIANS = 30.0f * 3.14159265358979323846f / 180.0f;
// Points this close to the eye (or behind it) are held at this distance instead.
constexpr float NEAREST_DEPTH = 1.0f;

// Rounds to nearest: 255 at 0.5 gives 128. The clamp comes before the cast, since converting a
// float outside the byte's range is undefined.
std::uint8_t scaled(std::uint8_t channel, float factor) {
    return static_cast<std::uint8_t>(std::clamp(channel * factor + 0.5f, 0.f, 255.f));
}

}  // namespace

RenderContext::RenderContext(Renderer* renderer, const View& view)
    : renderer_(renderer), view_(view) {
    const Size design = view.getDesignResolutionSize();
    // A design height of 640 puts the eye about 554 away (320 / 0.577).
    eyeDistance_ = design.height / 2 / std::tan(HALF_FIELD_OF_VIEW_RADIANS);
    designCentre_ = Vec2(design.width / 2, design.height / 2);
    viewportOrigin_ = view.getViewportRect().origin;
    scaleX_ = view.getScaleX();
    scaleY_ = view.getScaleY();
}

Vec2 RenderContext::project(Vec3 world) const {
    Vec2 point(world.x, world.y);
    if (world.z != 0) {
        // With the eye at 554, z = 277 gives f = 2, twice as far from the centre; a negative z
        // draws the point inwards.
        const float f = eyeDistance_ / std::max(eyeDistance_ - world.z, NEAREST_DEPTH);
        point = designCentre_ + (point - designCentre_) * f;
    }
    return {viewportOrigin_.x + point.x * scaleX_, viewportOrigin_.y + point.y * scaleY_};
}

void RenderContext::addQuad(const Texture* texture, const Mat4& worldTransform, const Vec2 corners[4],
                            const Vec2 uvs[4], Color4B color, BlendMode blend) {
    if (!renderer_) return;
    const float alpha = color.a / 255.0f * globalAlpha_;
    // Colour and alpha take the same factor: red 200 at alpha 128 and fade 0.5 becomes 50, with
    // alpha 64.
    const std::uint8_t r = scaled(color.r, alpha), g = scaled(color.g, alpha), b = scaled(color.b, alpha);
    const std::uint8_t a = scaled(255, alpha);
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        // The transform may tilt the flat quad out of z = 0, so each corner gets its own
        // perspective.
        const Vec2 p = project(worldTransform.transformPoint(Vec3(corners[i].x, corners[i].y, 0)));
        quad.corners[i] = QuadVertex{p.x, p.y, uvs[i].x, uvs[i].y, r, g, b, a};
    }
    renderer_->drawQuads(texture, blend, &quad, 1);
}

// The quads are projected and premultiplied already; only the global fade is applied here.
void RenderContext::addQuads(const Texture* texture, BlendMode blend, const Quad* quads, std::size_t count) {
    if (!renderer_ || count == 0) return;
    if (globalAlpha_ >= 1) {
        renderer_->drawQuads(texture, blend, quads, count);
        return;
    }
    // The caller's quads are const, so the fade works on a copy.
    std::vector<Quad> faded(quads, quads + count);
    for (Quad& quad : faded) {
        for (QuadVertex& v : quad.corners) {
            v.r = scaled(v.r, globalAlpha_);
            v.g = scaled(v.g, globalAlpha_);
            v.b = scaled(v.b, globalAlpha_);
            v.a = scaled(v.a, globalAlpha_);
        }
    }
    renderer_->drawQuads(texture, blend, faded.data(), faded.size());
}

void RenderContext::pushClip(const Rect& framePixels) {
    if (renderer_) renderer_->pushClip(framePixels);
}

void RenderContext::popClip() {
    if (renderer_) renderer_->popClip();
}

}  // namespace engine
