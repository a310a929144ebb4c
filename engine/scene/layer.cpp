#include "engine/scene/layer.h"

#include "engine/render/render_context.h"
#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/visible_size.h"

namespace engine {

Layer* Layer::create() { return initAndAutorelease(new Layer()); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sizeToVisibleArea(this);
    return true;
}

bool Layer::onTouchBegan(Touch* /*touch*/) { return false; }
void Layer::onTouchMoved(Touch* /*touch*/) {}
void Layer::onTouchEnded(Touch* /*touch*/) {}
void Layer::onTouchCancelled(Touch* /*touch*/) {}
void Layer::onKeyReleased(KeyCode /*key*/) {}

// The listeners call back into this layer without a reference: the dispatcher keeps the layer
// alive during a call and drops the listener when the layer goes.
void Layer::listenForTouches(bool swallow) {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    Director::instance().getEventDispatcher().addListener(listener, this);
}

void Layer::listenForKeys() {
    KeyListener* listener = KeyListener::create();
    listener->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    Director::instance().getEventDispatcher().addListener(listener, this);
}

ColorLayer* ColorLayer::create() { return initAndAutorelease(new ColorLayer()); }

ColorLayer* ColorLayer::create(const Color4B& color) {
    auto* layer = new ColorLayer();
    return autoreleasedIf(layer, layer->initWithColor(color));
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* layer = new ColorLayer();
    return autoreleasedIf(layer, layer->initWithColor(color, width, height));
}

bool ColorLayer::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool ColorLayer::initWithColor(const Color4B& color) {
    const Size visible = Director::instance().getVisibleSize();
    if (!initWithColor(color, visible.width, visible.height)) return false;
    // A full-screen layer covers the whole visible area, which starts below and left of the
    // design area when the frame reaches beyond it; it keeps covering it on a refit, as its
    // size follows (Layer::init).
    fillOrigin_ = Director::instance().getVisibleOrigin();
    RefitListener* listener = RefitListener::create();
    listener->onRefit = [this] { fillOrigin_ = Director::instance().getVisibleOrigin(); };
    Director::instance().getEventDispatcher().addListener(listener, this);
    return true;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(RenderContext& context, const Mat4& worldTransform) {
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const Vec2 low = fillOrigin_, high = fillOrigin_ + Vec2(contentSize_.width, contentSize_.height);
    const Vec2 corners[4] = {low, {high.x, low.y}, {low.x, high.y}, high};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    context.addQuad(nullptr, worldTransform, corners, uvs, Color4B(getDisplayedColor(), opacity));
}

}  // namespace engine
