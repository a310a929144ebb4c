#pragma once
// The listening test of a level: ten questions, each a kana of the row spoken (replayed by the
// speaker button) and picked among three cards showing kana. Its answers feed the kana memory;
// it changes no level score and unlocks nothing.
#include "engine/scene/scene.h"
#include "modes/card_question_layer.h"

class CardSprite;

class ListenTest : public CardQuestionLayer {
public:
    // A new listening test of level nLevelActivo: the row's kana in random order, again and
    // again, up to ten questions.
    static void start();
    static engine::Scene* scene();
    const char* className() const override { return "ListenTest"; }

protected:
    ListenTest() : CardQuestionLayer(CS_LEARN_GAME) {}

private:
    void buildQuestion() override;
    void judge(CardSprite* card) override;
    int roundQuestion() const override;
    void showResult();
};
