#pragma once
// The two-faced card every screen is built from: a grey back shown at creation and a mirrored
// front revealed by a 0.2 s turn about the vertical axis.
#include <string>

#include "engine/nodes/sprite.h"
#include "engine/scene/touch.h"

class CardSprite : public engine::Sprite {
public:
    static CardSprite* createCard(const std::string& image, const std::string& text, int cardValue,
                                  engine::Vec2 scale, engine::Vec2 position, engine::Color3B color);
    bool init() override;
    const char* className() const override { return "CardSprite"; }
    void initCard(const std::string& image, const std::string& text, int cardValue, engine::Vec2 scale,
                  engine::Vec2 position, engine::Color3B color);
    // The touch lies on the card's rectangle (edges count).
    virtual bool onTouch(engine::Touch* touch);
    // Starts a turn unless one is running; returns whether the front is (becoming) shown.
    bool voltearCarta();
    // The text colour of a card value: red, green, blue, magenta, yellow for 0 to 4, else black.
    static engine::Color3B textColorOf(int cardValue);
    // The tag of the text label on the back face (recoloured by the colour hints).
    static constexpr int kBackLabelTag = 123;

    engine::Sprite* frontSprite = nullptr;
    engine::Sprite* backSprite = nullptr;
    bool faceUp = false;
    bool flipping = false;
    bool matched = false;
    int cardValue = 0;

protected:
    CardSprite() = default;
};
