#include "modes/answer_marks.h"

#include <algorithm>

#include "engine/text/label.h"
#include "kana/card_sprite.h"
#include "modes/level_widgets.h"

namespace {

const engine::Color3B kRightTint(0, 255, 0);
const engine::Color3B kWrongTint(255, 120, 120);
const engine::Color3B kMarkedText(0, 0, 0);
// Opaque: on the dark red background a see-through tint would leave the text under 4.5:1.
constexpr std::uint8_t kMarkedOpacity = 255;
constexpr float kMarkSize = 64;
const char* const kMarkName = "mark";

void mark(CardSprite* card, engine::Color3B tint, const char* sign) {
    card->setColor(tint);
    card->setOpacity(kMarkedOpacity);
    engine::Sprite* front = card->frontSprite;
    for (engine::Node* child : front->getChildren())
        if (auto* text = dynamic_cast<engine::Label*>(child)) text->setColor(kMarkedText);
    if (front->getChildByName(kMarkName)) return;
    engine::Label* label = titleLabel(sign, kMarkSize, kMarkedText);
    // The front is mirrored: turned like its text, the sign reads right and stands at the
    // card's right end once the card faces the player.
    label->setRotationSkewY(180);
    const engine::Size face = front->getContentSize();
    label->setPosition(face.width * 0.12f, face.height / 2);
    front->addChild(label, 0, kMarkName);
}

}  // namespace

void markRightCard(CardSprite* card) { mark(card, kRightTint, "✓"); }

void markWrongCard(CardSprite* card) { mark(card, kWrongTint, "✗"); }

void markMiss(CardSprite* wrong, const std::vector<CardSprite*>& cards, int rightValue, const KanaRef& wrongKana,
              std::vector<KanaRef>& picked) {
    markWrongCard(wrong);
    if (std::find(picked.begin(), picked.end(), wrongKana) == picked.end()) picked.push_back(wrongKana);
    for (CardSprite* other : cards)
        if (other->cardValue == rightValue) markRightCard(other);
}
