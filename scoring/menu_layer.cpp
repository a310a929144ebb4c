#include "scoring/menu_layer.h"

MenuLayer* MenuLayer::create(const engine::Color4B& color) {
    auto* panel = new MenuLayer();
    if (!panel->initWithColor(color)) {
        delete panel;
        return nullptr;
    }
    // Swallowing: what lies under the panel gets none of the touches it claims.
    panel->listenForTouches(true);
    panel->autorelease();
    return panel;
}

bool MenuLayer::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void MenuLayer::onTouchEnded(engine::Touch* /*touch*/) {}
