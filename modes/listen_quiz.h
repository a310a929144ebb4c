#pragma once
// The listening test of a level: ten questions, each a kana of the row spoken (replayed by the
// speaker button) and picked among three cards showing kana. Its answers feed the kana memory;
// it changes no level score and unlocks nothing.
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "kana/kana_ref.h"

class CardSprite;

class ListenTest : public engine::Layer {
public:
    // A new listening test of level nLevelActivo: the row's kana in random order, again and
    // again, up to ten questions.
    static void start();
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "ListenTest"; }

    // Judges a touched answer card; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch) override;
    // The back key leads to the mode choice, as the back button does.
    void onKeyReleased(engine::KeyCode key) override;

    std::vector<CardSprite*> answerCards;  // in creation order; children of the layer

protected:
    ListenTest() = default;

private:
    void buildQuestion();
    void judge(CardSprite* card);
    void showResult();

    int shownQuestion = -1;       // the question on this screen; -1 when there is none
    bool missed = false;          // a wrong card has been touched for this question
    std::vector<KanaRef> picked;  // the wrong cards touched for this question, in order
};
