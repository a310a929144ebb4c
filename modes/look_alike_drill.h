#pragma once
// The look-alike drill: ten questions, each the reading of one kana of a look-alike set with the
// kana of its set as the cards (filled to three from the same syllabary). After a wrong pick the
// asked kana and the picked one stand side by side, large, with their readings, and both are
// spoken. The answers feed the kana memory.
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "kana/kana_ref.h"

class CardSprite;

class LookAlikeDrill : public engine::Layer {
public:
    // A new drill over the sets of the syllabaries the learner has opened (both mixed when both).
    static void start();
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LookAlikeDrill"; }

    // Judges a touched answer card; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch) override;
    // The back key leads to the main menu, as the back button does.
    void onKeyReleased(engine::KeyCode key) override;

    std::vector<CardSprite*> answerCards;  // in creation order; children of the layer

protected:
    LookAlikeDrill() = default;

private:
    void buildQuestion();
    void judge(CardSprite* card);
    void showPair(const KanaRef& asked, const KanaRef& picked);
    void showResult();

    int shownQuestion = -1;       // the question on this screen; -1 when there is none
    bool missed = false;          // a wrong card has been touched for this question
    std::vector<KanaRef> choices;  // the kana of the cards, by card value
    std::vector<KanaRef> picked;   // the wrong cards touched for this question, in order
};
