#include "modes/menu_button.h"

#include "base/visible_rect.h"
#include "modes/level_widgets.h"
#include "scoring/button_fin.h"
#include "services/localized_string.h"
#include "services/sound.h"
#include "ui/botones_layer.h"

namespace {
constexpr float kCaptionDrop = 82;
}  // namespace

engine::Button* insertCaptionedMenuButton(engine::Node* menu, const std::string& icon, engine::Vec2 offset,
                                          const std::string& captionKey, const std::function<void()>& action) {
    const engine::Vec2 position = VisibleRect::bottom() + offset;
    engine::Button* button = ButtonFin::insertButtonFin(
        BotonesLayer::kTagBoton, menu, "boton04.png", "boton04OFF.png", icon, position, 1.0f, 1.0f,
        "Font/Roboto-Bold.ttf", "", "", [action] {
            Sound::playSound("BOTON", 1.0f);
            action();
        });
    if (!button) return nullptr;
    // White, to read on the menu's dark red.
    engine::Label* caption = titleLabel(LocalizedString(captionKey.c_str()), 30, engine::Color3B::WHITE);
    caption->setPosition(position + engine::Vec2(0, -kCaptionDrop));
    menu->addChild(caption);
    return button;
}
