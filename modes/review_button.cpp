#include "modes/review_button.h"

#include <algorithm>
#include <string>

#include "app/controller.h"
#include "engine/nodes/sprite.h"
#include "modes/level_widgets.h"
#include "modes/menu_button.h"
#include "modes/review_round.h"

namespace {

// Left of the Katakana card, where the menu's hidden lower-left card stands.
const engine::Vec2 kButtonOffset(-200, 437);
constexpr const char* kIcon = "Menu/nuevo.png";
constexpr float kBadgeScale = 0.25f;
const engine::Color3B kBadgeColor(200, 20, 20);

void addBadge(engine::Node* button, int due) {
    engine::Sprite* badge = engine::Sprite::create("Juego/circulo.png");
    if (!badge) return;  // the missing image has been reported
    badge->setScale(kBadgeScale);
    badge->setColor(kBadgeColor);
    const engine::Size size = button->getContentSize();
    badge->setPosition(size.width - 12, size.height - 12);
    badge->setName("badge");
    button->addChild(badge, 1);
    engine::Label* count = titleLabel(std::to_string(due), 110, engine::Color3B::WHITE);
    const engine::Size face = badge->getContentSize();
    count->setPosition(face.width / 2, face.height / 2);
    badge->addChild(count);
}

}  // namespace

int dueReviewCount() {
    std::vector<KanaRef> kana;  // each due kana once, whichever of its directions is due
    for (const ReviewQuestion& question : dueQuestions(KanaMemory::all(), KanaMemory::now()))
        if (std::find(kana.begin(), kana.end(), question.kana) == kana.end()) kana.push_back(question.kana);
    return static_cast<int>(kana.size());
}

const char* reviewButtonIcon() { return kIcon; }

void insertReviewButton(engine::Node* menu) {
    engine::Button* button = insertCaptionedMenuButton(menu, kIcon, kButtonOffset, "Repaso", [] {
        ReviewRound::start();
        controller::Play(CS_REVIEW, GT_STANDARD);
    });
    if (!button) return;
    button->setName("repaso");
    if (const int due = dueReviewCount(); due > 0) addBadge(button, due);
}
