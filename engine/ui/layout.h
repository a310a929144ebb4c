#pragma once
// A container panel: a widget of a given size whose children stand where they are placed.
// Draws nothing of its own unless given a background colour.
#include "engine/ui/widget.h"

namespace engine {

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;  // anchored at its lower-left corner
    const char* className() const override { return "Layout"; }
    void setBackGroundColor(const Color4B& color);  // off by default
    // Limit drawing and touches of the children to the panel's rectangle.
    void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return clipping_; }
    void visit(RenderContext& context, const Mat4& parentTransform) override;
    void draw(RenderContext& context, const Mat4& worldTransform) override;

protected:
    Layout() = default;
    bool clipping_ = false, hasBackground_ = false;
    Color4B background_;
};

}  // namespace engine
