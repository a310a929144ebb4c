/*
 * Segments from drawLine() and drawRect() gather in one list, which draw() reads without emptying,
 * so they are drawn again each time until clear().
 */
#pragma once
// A node for primitive lines (debug overlays).
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 2);
    const char* className() const override { return "DrawNode"; }
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();
    float getLineWidth() const { return lineWidth_; }
    void draw(RenderContext& context, const Mat4& worldTransform) override;

private:
    DrawNode() = default;
    struct Line { Vec2 from, to; Color4F color; };
    std::vector<Line> lines_;
    // Shared by all the lines and applied when drawing; create() sets it.
    float lineWidth_ = 2;
};

}  // namespace engine
