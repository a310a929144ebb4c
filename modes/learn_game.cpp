/*
 * Shows three cards and sends a touch on one of them to its screen. init() places the cards, adds
 * each to the layer and starts its turn after the same short delay; onTouchBegan() then tests them
 * in a fixed order, whether or not the turns have run.
 */
#include "modes/learn_game.h"

#include "app/controller.h"
#include "base/multi_resolucion.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "kana/card_sprite.h"
#include "modes/level_widgets.h"
#include "modes/listen_quiz.h"
#include "services/localized_string.h"
#include "ui/botones_layer.h"

using engine::Vec2;

namespace {
constexpr float kCardScale = 1.2f;
constexpr float kTurnDelay = 0.2f;
const Vec2 kListenOffset(-100, -470);  // the listening test, below the other two
}  // namespace

engine::Scene* LearnGame::scene() {
    return engine::sceneWith(new LearnGame());
}

bool LearnGame::init() {
    if (!Layer::init()) return false;
    listenForTouches(true);
    addLevelBackground(this);
    BotonesLayer::insertar_boton_atras(this, [] { controller::Play(CS_LEVEL_MENU_LIST, GT_STANDARD); });

    const Vec2 factor = MultiResolucion::CalcularScaleFactor();
    // Each axis keeps its own factor, so with factors of 1 and 0.5 a card gets 1.2 by 0.6.
    const Vec2 scale(factor.x * kCardScale, factor.y * kCardScale);
    const Vec2 center = VisibleRect::center();
    learnCard = labelledCircleCard(scale, center + Vec2(-100, 300), "学びます", 50, LocalizedString("Learn"), 45);
    addChild(learnCard);
    turnAfter(this, learnCard, kTurnDelay);
    gameCard = labelledCircleCard(scale, center + Vec2(100, -150), "ゲーム", 50, LocalizedString("Game"), 45);
    addChild(gameCard);
    turnAfter(this, gameCard, kTurnDelay);
    listenCard = labelledCircleCard(scale, center + kListenOffset, "聞く", 50, LocalizedString("Listen"), 45);
    addChild(listenCard);
    turnAfter(this, listenCard, kTurnDelay);
    return true;
}

bool LearnGame::onTouchBegan(engine::Touch* touch) {
    // The else chain opens at most one screen for a touch, the earlier card winning where two
    // overlap.
    if (learnCard->onTouch(touch)) {
        controller::Play(CS_LEVEL_MENU_LEARN, GT_STANDARD);
    } else if (gameCard->onTouch(touch)) {
        controller::Play(CS_GAME_LAYER_2, GT_STANDARD);
    } else if (listenCard->onTouch(touch)) {
        // Only the listening test has a start call, made before its screen is asked for.
        ListenTest::start();
        controller::Play(CS_LISTEN_TEST, GT_STANDARD);
    }
    return true;
}

void LearnGame::onKeyReleased(engine::KeyCode key) { engine::log("salir %d", static_cast<int>(key)); }
