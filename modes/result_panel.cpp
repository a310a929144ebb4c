#include "modes/result_panel.h"

#include "base/visible_rect.h"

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
    // The panel covers the whole frame; its content stands at the centre of the layout area.
    const engine::Vec2 centre = VisibleRect::center();
    engine::Label* heading = titleLabel(LocalizedString("ProximoGame"), 90, engine::Color3B::WHITE);
    heading->setPosition(centre.x, centre.y + 175);
    panel->addChild(heading);
    engine::Label* result = titleLabel(resultText, 50, engine::Color3B::WHITE);
    result->setPosition(centre);
    panel->addChild(result);
    return panel;
}

engine::Vec2 panelCentre(const engine::Node* panel) { return panel->convertToNodeSpace(VisibleRect::center()); }
