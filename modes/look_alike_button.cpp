#include "modes/look_alike_button.h"

#include "app/controller.h"
#include "modes/level_widgets.h"
#include "modes/look_alike_drill.h"
#include "modes/menu_button.h"

namespace {
// Below the options button, at the lower-left corner of the menu.
const engine::Vec2 kButtonOffset(-200, 167);
constexpr float kKanaSize = 40;
}  // namespace

void insertLookAlikeButton(engine::Node* menu) {
    engine::Button* button = insertCaptionedMenuButton(menu, "", kButtonOffset, "Parecidos", [] {
        LookAlikeDrill::start();
        controller::Play(CS_LOOK_ALIKES, GT_STANDARD);
    });
    if (!button) return;
    button->setName("parecidos");
    engine::Label* kana = systemLabel("シツ", kKanaSize, engine::Color3B::BLACK);
    const engine::Size size = button->getContentSize();
    kana->setPosition(size.width / 2, size.height / 2);
    button->addChild(kana, 1);
}
