#pragma once
// The look-alike drill: ten questions, each the reading of one kana of a look-alike set with the
// kana of its set as the cards (filled to three from the same syllabary). After a wrong pick the
// asked kana and the picked one stand side by side, large, with their readings, and both are
// spoken. The answers feed the kana memory.
#include <vector>

#include "engine/scene/scene.h"
#include "kana/kana_ref.h"
#include "modes/card_question_layer.h"

class CardSprite;

class LookAlikeDrill : public CardQuestionLayer {
public:
    // A new drill over the sets of the syllabaries the learner has opened (both mixed when both).
    static void start();
    static engine::Scene* scene();
    const char* className() const override { return "LookAlikeDrill"; }

protected:
    LookAlikeDrill() : CardQuestionLayer(CS_MAIN_MENU) {}

private:
    void buildQuestion() override;
    void judge(CardSprite* card) override;
    int roundQuestion() const override;
    void showPair(const KanaRef& asked, const KanaRef& picked);
    void showResult();

    std::vector<KanaRef> choices;  // the kana of the cards, by card value
};
