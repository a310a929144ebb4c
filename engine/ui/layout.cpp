/*
 * Adds an optional background fill and optional clipping to a widget. The clip rectangle is worked
 * out again on each clipped visit from the current transform and camera, so a moving panel needs
 * no extra bookkeeping. Both setters mark the frame as changed.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/base/frame_change.h"
#include "engine/render/render_context.h"

namespace engine {

namespace {

// The panel's rectangle as it lands on the frame: the four corners through the world transform
// and the camera, and the axis-aligned box around them.
Rect frameRectOf(const RenderContext& context, const Mat4& worldTransform, const Size& size) {
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    // Starts inside out, so the first corner sets both limits.
    Vec2 low(1e30f, 1e30f), high(-1e30f, -1e30f);
    for (const Vec2& corner : corners) {
        const Vec2 pixel = context.project(worldTransform.transformPoint(Vec3(corner.x, corner.y, 0)));
        low = Vec2(std::min(low.x, pixel.x), std::min(low.y, pixel.y));
        high = Vec2(std::max(high.x, pixel.x), std::max(high.y, pixel.y));
    }
    // A rotated panel is clipped to this enclosing box, not to its own edges: a 100 by 100 square
    // turned 45 degrees gives a box about 141 wide at one pixel per unit.
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

}  // namespace

Layout* Layout::create() { return initAndAutorelease(new Layout()); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2());
    return true;
}

void Layout::setBackGroundColor(const Color4B& color) {
    background_ = color;
    hasBackground_ = true;
    markFrameChanged();
}

void Layout::setClippingEnabled(bool enabled) {
    clipping_ = enabled;
    markFrameChanged();
}

void Layout::visit(RenderContext& context, const Mat4& parentTransform) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(context, parentTransform);
        return;
    }
    // visit receives the parent's transform, so the panel's own is applied here. Each push needs
    // its pop; a return between them would leave the clip in force.
    context.pushClip(frameRectOf(context, parentTransform * getNodeToParentTransform(), contentSize_));
    Widget::visit(context, parentTransform);
    context.popClip();
}

void Layout::draw(RenderContext& context, const Mat4& worldTransform) {
    if (!hasBackground_) return;
    const Vec2 corners[4] = {{0, 0}, {contentSize_.width, 0}, {0, contentSize_.height},
                             {contentSize_.width, contentSize_.height}};
    // Listed in the same order as the corners; v is 1 at the bottom and 0 at the top.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const Color3B tint = getDisplayedColor();
    // The product is computed as int, so it cannot overflow a byte: 255 leaves a channel as it is,
    // and 128 with 128 gives 64.
    const auto mix = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    const Color4B color(mix(background_.r, tint.r), mix(background_.g, tint.g), mix(background_.b, tint.b),
                        mix(background_.a, getDisplayedOpacity()));
    context.addQuad(nullptr, worldTransform, corners, uvs, color);
}

}  // namespace engine
