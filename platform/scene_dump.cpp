/*
 * Writes a scene as text for comparing and searching runs. dumpScene starts dumpNode at depth 0,
 * which prints a node's line and then calls itself for the children one level deeper, so a parent
 * comes before its subtree. quoted and worldBox format single fields and are shared with other
 * listings.
 */
#include "platform/scene_dump.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/transition.h"
#include "engine/text/label.h"

namespace platform {

namespace {

std::string point(engine::Vec2 p) {
    char text[64];
    // Adding 0 turns -0.0 into 0.0, so equal positions always print alike.
    std::snprintf(text, sizeof text, "(%.1f,%.1f)", p.x + 0.0f, p.y + 0.0f);
    return text;
}

// A position is in the parent's space, so the parent does the conversion; a root has none and its
// position is used as it is.
engine::Vec2 worldPosition(const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

void dumpNode(const engine::Node& node, int depth, std::ostream& out) {
    const engine::Color3B color = node.getColor();
    // Two spaces a level: depth 3 indents by six. The int() casts make the stream print numbers
    // even where a field is a byte, which it would print as a character.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.className() << " tag=" << node.getTag()
        << " name=" << quoted(node.getName()) << " pos=" << point(node.getPosition())
        << " world=" << point(worldPosition(node)) << " visible=" << node.isVisible()
        << " opacity=" << int(node.getOpacity()) << " color=(" << int(color.r) << ',' << int(color.g) << ','
        << int(color.b) << ") z=" << node.getLocalZOrder();
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out << " text=" << quoted(label->getString());
    out << " box=" << worldBox(node) << '\n';
    // A transition keeps the incoming scene to itself; show it as the transition's child.
    if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(&node)) {
        const engine::Scene* in = transition->getInScene();
        // The parent test avoids listing the scene twice when it is also among the transition's
        // children, which the loop below prints.
        if (in && in->getParent() != &node) dumpNode(*in, depth + 1, out);
    }
    for (const engine::Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

// Escaping line breaks keeps each node on one line, and escaping quotes and backslashes keeps the
// end of the text unambiguous. Other bytes, UTF-8 included, pass unchanged.
std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '"': result += "\\\""; break;
        case '\\': result += "\\\\"; break;
        default: result += c;
        }
    }
    return result + "\"";
}

// The bounds of the content rectangle's four corners in design points.
std::string worldBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 corners[] = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
                                    node.convertToWorldSpace({0, size.height}),
                                    node.convertToWorldSpace({size.width, size.height})};
    // Any corner can be the lowest or highest once a node is rotated or flipped, so all four are
    // compared: a 100 by 50 node turned a quarter has a box 50 wide and 100 high.
    engine::Vec2 low = corners[0], high = corners[0];
    for (const engine::Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f,%.1f,%.1f,%.1f)", low.x + 0.0f, low.y + 0.0f, high.x + 0.0f,
                  high.y + 0.0f);
    return text;
}

void dumpScene(const engine::Node& scene, std::ostream& out) { dumpNode(scene, 0, out); }

}  // namespace platform
