#include "engine/ui/item_strip.h"

#include "engine/render/render_context.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

// Boxes that only touch share no pixel.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// What an item covers in the strip: its own box and its children's, which may stand beyond it
// (the learn strip sets each circle further right in its panel).
Rect reach(const Node& item) {
    Rect box = item.getBoundingBox();
    const Mat4 toStrip = item.getNodeToParentTransform();
    for (const Node* child : item.getChildren()) box = box.unionWith(toStrip.transformRect(child->getBoundingBox()));
    return box;
}

}  // namespace

ItemStrip* ItemStrip::create() { return initAndAutorelease(new ItemStrip()); }

Rect ItemStrip::window() const {
    const Size size = parent_ ? parent_->getContentSize() : Size();
    return getNodeToParentTransform().inverse().transformRect(Rect(0, 0, size.width, size.height));
}

// The strip draws nothing itself, so the children go in their order, less the hidden ones.
// Without a clipping parent every item may show.
void ItemStrip::visit(RenderContext& context, const Mat4& parentTransform) {
    const auto* panel = dynamic_cast<const Layout*>(parent_);
    if (!panel || !panel->isClippingEnabled()) {
        Node::visit(context, parentTransform);
        return;
    }
    if (!visible_) return;
    const Mat4 world = parentTransform * getNodeToParentTransform();
    const Rect shown = window();
    drawOrder_ = context.nextDrawOrder();
    for (Node* child : getChildren()) {
        if (overlap(reach(*child), shown)) child->visit(context, world);
    }
}

}  // namespace engine
