#pragma once
// The memory-matching game of the level in nLevelActivo: kana cards and reading cards dealt on
// a grid; a kana and its reading make a pair. The turn is a small state machine on
// turnedCount (0, 1 or 2 cards of the current turn up).
#include <vector>

#include "app/controller.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "kana/card_sprite.h"
#include "scoring/menu_layer.h"

class GameLayer : public engine::Layer {
public:
    static engine::Scene* scene(GameType type);
    bool init() override;
    const char* className() const override { return "GameLayer"; }

    bool onTouchBegan(engine::Touch* touch) override;
    // Redraws the star row and shows the won-level panel once every card is matched.
    void checkGameWin();

    std::vector<CardSprite*> cards;  // children of the layer, in deal order
    std::vector<int> cardSlots;      // each card's place on the grid, row by row from the bottom
    int turnedCount = 0;
    CardSprite* firstCard = nullptr;
    CardSprite* secondCard = nullptr;
    MenuLayer* panel = nullptr;
    engine::Label* colorLabel = nullptr;
    int blankCount = 0;

    // The action tag of the pending turn-back after a mismatch.
    static constexpr int kTurnBackTag = 11115;

protected:
    GameLayer() = default;

private:
    void addStarRow();
    void addColorToggle();
    void toggleColorHints();
    void deal();
    void handleHit(CardSprite* card, engine::Touch* touch);
    void handleUpCard(CardSprite* card);
    void handleDownCard(CardSprite* card, engine::Touch* touch);
    void secondCardTurned(engine::Touch* touch);
    void showPairFound(engine::Touch* touch);
    void showWonPanel();
    bool turnInProgress() const;
};
