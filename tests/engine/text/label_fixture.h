#pragma once
// Labels measured and drawn without a GPU: the engine fixture (resources on the search path)
// and the quads a label hands the null renderer, in frame pixels (1:1 with design points in
// the fixture's 750x1334 frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_context.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"

namespace text_test {

struct Box {
    float minX, minY, maxX, maxY;
    float midX() const { return (minX + maxX) / 2; }
    float midY() const { return (minY + maxY) / 2; }
};

inline Box boxOf(const engine::Quad& quad) {
    const engine::QuadVertex* c = quad.corners;
    return {c[0].x, c[0].y, c[3].x, c[3].y};
}

class LabelTest : public testing_support::EngineTest {
protected:
    static engine::Label* text(const std::string& s, float size = 30) {
        return engine::Label::createWithSystemFont(s, "", size);
    }
    static float lineHeight(float size = 30) { return text("A", size)->getContentSize().height; }

    // Draws `node` (with its children) at the origin of the world; the quads in draw order.
    std::vector<engine::Quad> drawn(engine::Node* node) {
        renderer_.beginFrame(view_.getFrameSize(), engine::Color4F());
        engine::RenderContext context(&renderer_, view_);
        node->visit(context, engine::Mat4::identity());
        renderer_.endFrame();
        std::vector<engine::Quad> quads;
        for (const auto& batch : renderer_.batches()) quads.insert(quads.end(), batch.quads.begin(), batch.quads.end());
        return quads;
    }
    // The label's own quads in its content box (anchor at the origin).
    std::vector<engine::Quad> drawnInBox(engine::Label* label) {
        label->setAnchorPoint(engine::Vec2(0, 0));
        return drawn(label);
    }
};

}  // namespace text_test
