#include "modes/question_cards.h"

#include <cstdio>

#include "base/multi_resolucion.h"
#include "base/refit.h"
#include "base/text_tones.h"
#include "base/visible_rect.h"
#include "kana/card_sprite.h"
#include "kana/kana_font.h"
#include "modes/level_widgets.h"

using engine::Vec2;

namespace {

const Vec2 kPromptOffset(0, 380);
constexpr std::uint8_t kPromptOpacity = 225;
constexpr float kPromptTextSize = 160;  // the glyph stands at least half the card's height
constexpr float kAnswerTextSize = 70;
constexpr float kLowestCard = -220, kCardStep = 180;
constexpr std::uint8_t kFrontOpacity = 200;
constexpr float kTurnDelay = 0.2f;
constexpr float kTitleMargin = 130;  // the back button's corner, on both sides to stay centred

}  // namespace

std::string numberedTitle(const std::string& name, int index, std::size_t count) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %d/%ld", name.c_str(), index + 1, static_cast<long>(count));
    return text;
}

void addQuestionTitle(engine::Node* screen, const std::string& text) {
    engine::Label* title = titleLabel(text, 80, engine::Color3B::BLACK);
    screen->addChild(title);
    // A long title shrinks to stay clear of the back button in the corner, on the width the
    // frame has now.
    const float width = title->getContentSize().width;
    const auto fit = [title, width] {
        const float room = VisibleRect::getVisibleRect().size.width - 2 * kTitleMargin;
        title->setScale(width > room ? room / width : 1);
        title->setPosition(VisibleRect::top() + Vec2(0, -60));
    };
    fit();
    onRefit(title, fit);
}

void addQuestionPrompt(engine::Node* screen, const std::string& text) {
    engine::Button* prompt =
        imageButton("Juego/rectangulo.png", kPromptOpacity, MultiResolucion::CalcularScaleFactor());
    prompt->setPosition(VisibleRect::center() + kPromptOffset);
    screen->addChild(prompt);
    const engine::Size size = prompt->getContentSize();
    engine::Label* label = kanaLabel(text, kPromptTextSize, engine::Color3B::BLACK);
    label->setPosition(size.width / 2, size.height / 2);
    prompt->addChild(label);
}

CardSprite* addAnswerCard(engine::Node* screen, int index, const std::string& text, int value) {
    CardSprite* card =
        CardSprite::createCard("Juego/rectanguloPeque.png", "", 1, MultiResolucion::CalcularScaleFactor(),
                               VisibleRect::center() + Vec2(0, kLowestCard + kCardStep * index), engine::Color3B());
    screen->addChild(card);
    card->frontSprite->setOpacity(kFrontOpacity);
    card->cardValue = value;
    engine::Label* label = systemLabel(text, kAnswerTextSize, kReadingRed);
    // The front is mirrored; the turned label reads correctly once it faces the player.
    label->setRotationSkewY(180);
    const engine::Size face = card->frontSprite->getBoundingBox().size;
    label->setPosition(face.width / 2, face.height / 2);
    card->frontSprite->addChild(label);
    turnAfter(screen, card, kTurnDelay);
    return card;
}
