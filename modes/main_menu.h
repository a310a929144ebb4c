#pragma once
// The main menu: the syllabary choice.
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class CardSprite;

class mainMenu : public engine::Layer {
public:
    static engine::Scene* scene();
    // Decodes the menu's pictures on a worker ahead of its first build (the launch starts
    // it while the window is made).
    static void preload();
    bool init() override;
    const char* className() const override { return "mainMenu"; }

    // A touch on a shown card chooses its syllabary at once, turned or not; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    // Any released key closes an open promotion panel, or else ends the game.
    void onKeyReleased(engine::KeyCode key) override;

    // The four cards in creation order (bottom row first, left to right); children of the layer.
    std::vector<CardSprite*> cards;

protected:
    mainMenu() = default;

private:
    void placeButtons();
    void dealCards();
    void preloadListAfterFirstFrame();
    void turnShownCards();
    void labelCard(CardSprite* card, const char* kana, const std::string& romaji);
};
