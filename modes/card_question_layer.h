#pragma once
// The screen of one card question of a round (the listening test, the look-alike drill, the
// review): the level's background, the question its round builds, a back button and the back
// key to the round's way out, and touches on the answer cards judged while the question shown is
// still the round's.
#include <vector>

#include "app/controller.h"
#include "engine/scene/layer.h"
#include "kana/kana_ref.h"

class CardSprite;

class CardQuestionLayer : public engine::Layer {
public:
    bool init() override;
    // Judges a touched answer card; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch) override;
    // The back key leaves as the back button does.
    void onKeyReleased(engine::KeyCode key) override;

    std::vector<CardSprite*> answerCards;  // in creation order; children of the layer

protected:
    explicit CardQuestionLayer(ControllerState exit) : exit_(exit) {}

    virtual void buildQuestion() = 0;
    virtual void judge(CardSprite* card) = 0;
    // The question the round is at; after a right answer it is no longer the one shown.
    virtual int roundQuestion() const = 0;

    int shownQuestion = -1;       // the question on this screen; -1 when there is none
    bool missed = false;          // a wrong card has been touched for this question
    std::vector<KanaRef> picked;  // the wrong cards touched for this question, in order

private:
    ControllerState exit_;
};
