#pragma once
// A plain full-screen layer: a node the size of the visible area that takes children, can be
// scheduled and receives input through the hooks below (registered by the screen itself with a
// TouchListener / KeyListener bound to the layer).
#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    // Default hooks a screen binds its listeners to. onTouchBegan claims nothing.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    virtual void onKeyReleased(KeyCode key);

    // Registers a one-by-one touch listener bound to this layer's hooks.
    void listenForTouches(bool swallow = true);
    // Registers a key listener bound to onKeyReleased.
    void listenForKeys();

protected:
    Layer() = default;
};

// A rectangle of one colour (RGBA), by default the size of the visible area.
class ColorLayer : public Layer {
public:
    static ColorLayer* create();  // fully transparent black
    static ColorLayer* create(const Color4B& color);  // covers the visible area
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);
    const char* className() const override { return "ColorLayer"; }
    void draw(RenderContext& context, const Mat4& worldTransform) override;

protected:
    ColorLayer() = default;

private:
    Vec2 fillOrigin_;  // where the quad starts, in the layer's points
};

}  // namespace engine
