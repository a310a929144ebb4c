/*
 * Keeps line segments in the node's own coordinates and turns them into untextured quads each time
 * the node is drawn. Segments stay until clear(), and a rectangle is stored as four of them.
 */
#include "engine/nodes/draw_node.h"

#include "engine/base/frame_change.h"
#include "engine/nodes/node_colour.h"
#include "engine/render/render_context.h"

namespace engine {

DrawNode* DrawNode::create(float defaultLineWidth) {
    DrawNode* node = initAndAutorelease(new DrawNode());
    if (node) node->lineWidth_ = defaultLineWidth;
    return node;
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    lines_.push_back({from, to, color});
    markFrameChanged();
}

void DrawNode::clear() {
    lines_.clear();
    markFrameChanged();
}

// Any two opposite corners will do, in either order.
void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 a = origin, b(destination.x, origin.y), c = destination, d(origin.x, destination.y);
    drawLine(a, b, color);
    drawLine(b, c, color);
    drawLine(c, d, color);
    drawLine(d, a, color);
}

// Each line is a quad lineWidth points wide, centred on the segment, in the plain colour.
void DrawNode::draw(RenderContext& context, const Mat4& worldTransform) {
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Line& line : lines_) {
        Vec2 along = line.to - line.from;
        float length = along.length();
        // A segment without length has no direction, and the division below would be by zero.
        if (length <= 0) continue;
        // A quarter turn of the segment, scaled to half the width: from (0,0) to (10,0) with width
        // 2 gives (0,1).
        Vec2 side = Vec2(-along.y, along.x) * (lineWidth_ / 2 / length);
        const Vec2 corners[4] = {line.from - side, line.to - side, line.from + side, line.to + side};
        context.addQuad(nullptr, worldTransform, corners, uvs, displayedColour(line.color, *this));
    }
}

}  // namespace engine
