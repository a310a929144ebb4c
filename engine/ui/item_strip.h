#pragma once
// The node inside a clipping list that holds its items and moves as it scrolls. It visits only
// the items whose box overlaps its parent's rectangle: the others are clipped away whole, so a
// long list costs what it shows. (Items left out keep their last draw order; the clip keeps
// touches off them.)
#include "engine/scene/node.h"

namespace engine {

class ItemStrip : public Node {
public:
    static ItemStrip* create();
    const char* className() const override { return "Node"; }
    void visit(RenderContext& context, const Mat4& parentTransform) override;

protected:
    ItemStrip() = default;

private:
    // The parent's rectangle in this node's coordinates.
    Rect window() const;
};

}  // namespace engine
