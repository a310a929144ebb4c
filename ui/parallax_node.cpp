/*
 * Keeps a list of children, each with its own ratio and offset, and repositions them whenever the
 * node is moved. The list holds plain pointers, so both removal methods drop entries from it
 * before the base class lets the children go.
 */
#include "ui/parallax_node.h"

#include <algorithm>

ParallaxNode* ParallaxNode::create() { return engine::initAndAutorelease(new ParallaxNode()); }

void ParallaxNode::addChild(engine::Node* child, int localZOrder, engine::Vec2 ratio, engine::Vec2 offset) {
    Node::addChild(child, localZOrder);
    followers_.push_back({child, ratio, offset});
    // Placed at once, since the node may already have moved away from the origin.
    place(followers_.back());
}

void ParallaxNode::removeChild(engine::Node* child, bool cleanup) {
    followers_.erase(std::remove_if(followers_.begin(), followers_.end(),
                                    [child](const Follower& f) { return f.child == child; }),
                     followers_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    followers_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::setPosition(const engine::Vec2& position) {
    // Must come first, because place() reads the new position back through getPosition().
    Node::setPosition(position);
    for (const Follower& follower : followers_) place(follower);
}

// The child's place in this node's space, so that in the parent's it stands at
// offset + ratio * (this node's position).
void ParallaxNode::place(const Follower& follower) const {
    const engine::Vec2 at = getPosition();
    follower.child->setPosition(follower.offset.x + at.x * (follower.ratio.x - 1),
                                follower.offset.y + at.y * (follower.ratio.y - 1));
}
