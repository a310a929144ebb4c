#pragma once
// Shared by the widget tests: a running scene to put widgets on, looks of known sizes without
// image files, and recorders of widget events.
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "tests/support/engine_test.h"

namespace ui_test {

using TouchType = engine::Widget::TouchEventType;

// A plain texture of w x h pixels registered as the sprite frame `name`.
inline engine::Texture* addFrame(const std::string& name, int width, int height) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
    engine::Texture* texture = engine::Texture::createWithRGBA(width, height, pixels.data(), name);
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(width), float(height))), name);
    return texture;
}

// The child sprite of `parent` drawn with `texture` (a widget's look), or null.
inline engine::Sprite* lookOf(engine::Node* parent, const engine::Texture* texture) {
    for (engine::Node* child : parent->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTexture() == texture) return sprite;
    }
    return nullptr;
}

struct TouchLog {
    std::vector<TouchType> events;
    engine::Widget::TouchCallback callback() {
        return [this](engine::Node*, TouchType type) { events.push_back(type); };
    }
};

class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runEmptyScene();
    }

    // Adds to the running scene and draws a frame, so the dispatcher knows the drawing order.
    template <class T>
    T* show(T* node, int zOrder = 0) {
        scene_->addChild(node, zOrder);
        frames(1);
        return node;
    }

    // A node behind everything that claims whatever reaches it; counts the touches it got.
    int* touchesBehind() {
        engine::Node* backdrop = engine::Node::create();
        scene_->addChild(backdrop, -100);
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            ++behind_;
            return true;
        };
        engine::Director::instance().getEventDispatcher().addListener(listener, backdrop);
        frames(1);
        return &behind_;
    }

    engine::Scene* scene_ = nullptr;
    int behind_ = 0;
};

}  // namespace ui_test
