#include "modes/result_panel.h"

#include "modes/level_widgets.h"
#include "scoring/menu_layer.h"
#include "services/localized_string.h"

namespace {
const engine::Color4B kPanelColor(0, 0, 0, 220);
}  // namespace

MenuLayer* addResultPanel(engine::Node* screen, const std::string& resultText) {
    MenuLayer* panel = MenuLayer::create(kPanelColor);
    if (!panel) return nullptr;
    screen->addChild(panel);
    const engine::Size size = panel->getContentSize();
    engine::Label* heading = titleLabel(LocalizedString("ProximoGame"), 90, engine::Color3B::WHITE);
    heading->setPosition(size.width / 2, size.height / 2 + 175);
    panel->addChild(heading);
    engine::Label* result = titleLabel(resultText, 50, engine::Color3B::WHITE);
    result->setPosition(size.width / 2, size.height / 2);
    panel->addChild(result);
    return panel;
}
