#pragma once
// The learn strip's place: once the player has moved the strip, it glides to the nearest circle
// whenever it comes to rest, and a caption under it reads "2 / 5" (the circle nearest the middle
// of the strip, of all the row's circles). It follows the strip only while the strip moves or
// glides, so a strip at rest asks for no frames.
#include "engine/scene/node.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class LearnStripPosition : public engine::Node {
public:
    // Item 0 and the last item of `strip` are spacers; every other item holds one circle.
    static LearnStripPosition* create(engine::ScrollView* strip, engine::Vec2 captionAt);
    const char* className() const override { return "LearnStripPosition"; }
    void update(float dt) override;
    // The strip's offset changed: follow it until it is at rest in its place again.
    void stripScrolled();

private:
    LearnStripPosition() = default;
    // The scroll offset that puts circle `index` in the middle of the strip.
    float offsetOf(std::size_t index) const;
    std::size_t nearestCircle() const;
    void showPosition(std::size_t index);
    // One step of following; false once nothing is left to follow until the strip scrolls.
    bool follow(float dt);

    engine::ScrollView* strip_ = nullptr;  // a sibling on the same screen, so it outlives this node
    engine::Label* caption_ = nullptr;
    std::size_t circles_ = 0;
    float startOffset_ = 0;
    bool moved_ = false;
};
