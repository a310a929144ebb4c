#pragma once
// The view: the frame in pixels and how the design area is fitted onto it.
#include <string>

#include "engine/base/geometry.h"

namespace engine {

// EXPAND: one uniform scale that shows the whole design area, centred; the visible area is the
// whole frame, so it reaches beyond the design area on the frame's longer side.
enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, EXPAND, UNKNOWN };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class View {
public:
    explicit View(std::string name = "Kana Cards") : name_(std::move(name)) {}
    const std::string& getViewName() const { return name_; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    void setFrameSize(float width, float height);  // refits the design resolution
    Size getFrameSize() const { return frame_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Under FIXED_WIDTH / FIXED_HEIGHT the free dimension follows the frame.
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    float getScaleX() const { return scaleX_; }  // frame pixels per design point
    float getScaleY() const { return scaleY_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The visible area, at most `widest` times as wide as it is high (0: no limit), centred:
    // where content is laid out when the frame is wider than that.
    Rect getSafeAreaRect() const;
    void setWidestSafeArea(float widthOverHeight) { widestSafeArea_ = widthOverHeight; }

    // Frame pixels (origin top-left, y down) <-> design points (origin bottom-left, y up).
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 point) const;
    // The viewport: where the design area lands in the frame, in pixels with y up.
    Rect getViewportRect() const;

private:
    void refit();
    std::string name_;
    Size frame_{750, 1334};
    Size requestedDesign_{750, 1334};
    Size design_{750, 1334};
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1, scaleY_ = 1;
    float widestSafeArea_ = 0;
};

}  // namespace engine
