/*
 * Fits a design area onto the frame and converts points between the two. The size setters store
 * their input and call refit(), which derives the scales and the design size in force. The queries
 * compute from those results on each call: the visible size feeds the visible origin and the safe
 * area, and the viewport feeds both point conversions.
 */
#include "engine/render/view.h"

#include <algorithm>

#include "engine/base/frame_change.h"
#include "engine/base/frame_change.h"
#include "engine/base/log.h"

namespace engine {

namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

void View::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs View::getGLContextAttrs() { return contextAttrs(); }

void View::setFrameSize(float width, float height) {
    // A minimised window reports an empty frame; fitting onto it would divide by zero.
    if (width <= 0 || height <= 0) {
        logTagged("view", "frame size %.0fx%.0f ignored", width, height);
        return;
    }
    frame_ = Size(width, height);
    refit();
    markFrameChanged();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logTagged("view", "design resolution %.0fx%.0f ignored", width, height);
        return;
    }
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    refit();
    markFrameChanged();
}

void View::refit() {
    markFrameChanged();
    const float sx = frame_.width / requestedDesign_.width, sy = frame_.height / requestedDesign_.height;
    // Starts from the requested size each time, so a side that a FIXED policy adjusted for one
    // frame does not carry over into the next fit.
    design_ = requestedDesign_;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT:
            scaleX_ = sx;
            scaleY_ = sy;
            return;
        case ResolutionPolicy::SHOW_ALL:
        case ResolutionPolicy::EXPAND: scaleX_ = scaleY_ = std::min(sx, sy); return;
        case ResolutionPolicy::NO_BORDER: scaleX_ = scaleY_ = std::max(sx, sy); return;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleX_ = scaleY_ = sx;
            // For a requested 750x1334 on a 1500x2000 frame, sx is 2 and the height becomes 1000,
            // so the design area fills the frame exactly.
            design_.height = frame_.height / sx;
            return;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_ = sy;
            design_.width = frame_.width / sy;
            return;
        case ResolutionPolicy::UNKNOWN: scaleX_ = scaleY_ = 1; return;
    }
}

// Only a cropping policy hides part of the design area, and only EXPAND shows more than it.
Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::EXPAND) return {frame_.width / scaleX_, frame_.height / scaleY_};
    if (policy_ != ResolutionPolicy::NO_BORDER) return design_;
    return {std::min(design_.width, frame_.width / scaleX_), std::min(design_.height, frame_.height / scaleY_)};
}

Vec2 View::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    // Negative under EXPAND when the frame shows more than the design: 750x1334 on a 1000x1334
    // frame gives x = -125.
    return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

Rect View::getSafeAreaRect() const {
    const Vec2 origin = getVisibleOrigin();
    const Size size = getVisibleSize();
    // With a limit of 0.75, a visible area of 1000x1000 narrows to 750 and moves right by 125.
    const float width = widestSafeArea_ > 0 ? std::min(size.width, size.height * widestSafeArea_) : size.width;
    return {origin.x + (size.width - width) / 2, origin.y, width, size.height};
}

Rect View::getViewportRect() const {
    const float width = design_.width * scaleX_, height = design_.height * scaleY_;
    // Under NO_BORDER the offset can be negative, which crops both sides equally: a height of 2668
    // on a 2000 frame gives y = -334.
    return {(frame_.width - width) / 2, (frame_.height - height) / 2, width, height};
}

Vec2 View::pixelToDesign(Vec2 pixel) const {
    const Rect viewport = getViewportRect();
    // The viewport has y up, so the pixel's y is flipped before its origin is subtracted.
    const float yUp = frame_.height - pixel.y;
    return {(pixel.x - viewport.minX()) / scaleX_, (yUp - viewport.minY()) / scaleY_};
}

Vec2 View::designToPixel(Vec2 point) const {
    const Rect viewport = getViewportRect();
    return {viewport.minX() + point.x * scaleX_, frame_.height - (viewport.minY() + point.y * scaleY_)};
}

}  // namespace engine
