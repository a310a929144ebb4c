/*
 * Runs one question screen for subclasses that build the cards and judge them. A touch is offered
 * to the cards in turn, and comparing roundQuestion() with shownQuestion before each one ends the
 * loop once judge() has moved the round on.
 */
#include "modes/card_question_layer.h"

#include "engine/base/log.h"
#include "kana/card_sprite.h"
#include "modes/level_widgets.h"
#include "ui/botones_layer.h"

bool CardQuestionLayer::init() {
    if (!Layer::init()) return false;
    listenForTouches(true);
    listenForKeys();
    addLevelBackground(this);
    buildQuestion();
    // The exit is captured by value, so the button needs no pointer to the layer.
    BotonesLayer::insertar_boton_atras(this, [exit = exit_] { controller::Play(exit, GT_STANDARD); });
    return true;
}

bool CardQuestionLayer::onTouchBegan(engine::Touch* touch) {
    for (CardSprite* card : answerCards) {
        // After a right answer the round has moved on: nothing here is judged any more.
        if (roundQuestion() != shownQuestion) break;
        if (card->onTouch(touch)) judge(card);
    }
    return true;
}

void CardQuestionLayer::onKeyReleased(engine::KeyCode key) {
    engine::log("salir %d", static_cast<int>(key));
    controller::Play(exit_, GT_STANDARD);
}
