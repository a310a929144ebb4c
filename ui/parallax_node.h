#pragma once
// A node whose children follow its movement at their own ratio: a child with ratio (0, 25)
// moves 25 times as far as the node, vertically only.
#include <vector>

#include "engine/scene/node.h"

class ParallaxNode : public engine::Node {
public:
    static ParallaxNode* create();
    const char* className() const override { return "ParallaxNode"; }

    using engine::Node::addChild;
    // `offset` is where the child stands while the node is at the origin.
    void addChild(engine::Node* child, int localZOrder, engine::Vec2 ratio, engine::Vec2 offset);
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setPosition(const engine::Vec2& position) override;

protected:
    ParallaxNode() = default;

private:
    struct Follower {
        engine::Node* child;  // one of the node's children
        engine::Vec2 ratio, offset;
    };
    void place(const Follower& follower) const;
    std::vector<Follower> followers_;
};
