#include "base/refit.h"

#include <algorithm>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"

void onRefit(engine::Node* node, std::function<void()> layout) {
    if (!node) return;
    engine::RefitListener* listener = engine::RefitListener::create();
    listener->onRefit = std::move(layout);
    engine::Director::instance().getEventDispatcher().addListener(listener, node);
}

void followPoint(engine::Node* node, VisiblePoint point) {
    onRefit(node, [node, point, last = point()]() mutable {
        const engine::Vec2 now = point();
        const engine::Vec2 shift = now - last;
        last = now;
        // The shift is in screen points; the node moves in its parent's.
        const engine::Node* parent = node->getParent();
        const engine::Vec2 at = node->getPosition();
        node->setPosition(parent ? parent->convertToNodeSpace(parent->convertToWorldSpace(at) + shift) : at + shift);
    });
}

namespace {

// A layer at the screen's corner that holds what was placed, as the image buttons' holders do.
bool isHolder(const engine::Node* node) {
    return dynamic_cast<const engine::Layer*>(node) && node->getPosition() == engine::Vec2();
}

}  // namespace

void shiftPlaced(engine::Node* child, engine::Vec2 shift) {
    if (!isHolder(child)) {
        child->setPosition(child->getPosition() + shift);
        return;
    }
    for (engine::Node* held : child->getChildren()) held->setPosition(held->getPosition() + shift);
}

// What a holder layer holds is what was placed (see shiftPlaced).
void placeFollowing(engine::Node* parent, VisiblePoint point, const std::function<void()>& place) {
    const std::vector<engine::Node*> before = parent->getChildren();
    place();
    for (engine::Node* child : parent->getChildren()) {
        if (std::find(before.begin(), before.end(), child) != before.end()) continue;
        if (isHolder(child)) {
            for (engine::Node* held : child->getChildren()) followPoint(held, point);
        } else {
            followPoint(child, point);
        }
    }
}
