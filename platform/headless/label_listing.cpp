/*
 * Walks the node tree depth first and writes a line for each shown label into a buffer, so that
 * the total can be printed ahead of the lines.
 */
#include "platform/headless/label_listing.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"
#include "platform/scene_dump.h"

namespace platform {

namespace {

// The text's height on screen per point of font size: the label's vertical scale in the world.
float screenScale(const engine::Node& node) {
    // Subtracting the two points cancels the node's position, and the length ignores its rotation.
    // A label at half scale gives 0.5, so a font size of 30 is listed as 15.0.
    return (node.convertToWorldSpace({0, 1}) - node.convertToWorldSpace({0, 0})).length();
}

void listShown(const engine::Node& node, bool inactive, std::ostream& out, int& count) {
    // Leaves out the whole subtree, as children of a hidden or fully transparent node are not seen
    // either.
    if (!node.isVisible() || node.getOpacity() == 0) return;
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    // Passed on by value: a disabled widget marks all that lies below it, but not its siblings.
    inactive = inactive || (widget && !widget->isEnabled());
    const auto* label = dynamic_cast<const engine::Label*>(&node);
    if (label && !label->getString().empty()) {
        char size[32];
        std::snprintf(size, sizeof size, "%.1f", label->getFontSize() * screenScale(node));
        out << "label size=" << size << " inactive=" << inactive << " box=" << worldBox(node)
            << " text=" << quoted(label->getString()) << '\n';
        ++count;
    }
    for (const engine::Node* child : node.getChildren()) listShown(*child, inactive, out, count);
}

}  // namespace

void listLabels(const engine::Node& root, std::ostream& out) {
    std::ostringstream lines;
    int count = 0;
    listShown(root, false, lines, count);
    out << "labels " << count << '\n' << lines.str();
}

}  // namespace platform
