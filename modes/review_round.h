#pragma once
// The review round: up to ten due kana of both syllabaries, asked one screen per question like
// the level test (three cards, one right), with its own result panel. It stores the answers in
// the kana memory and changes no level's score or lock.
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "kana/kana_ref.h"
#include "modes/review_plan.h"

class CardSprite;

extern std::vector<ReviewQuestion> vRepaso;  // the running round's questions
extern int numRepaso;                        // index of the question shown
extern int aciertosRepaso;                   // right at the first touch so far

class ReviewRound : public engine::Layer {
public:
    // A new round of the kana due now; the caller then shows CS_REVIEW.
    static void start();
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "ReviewRound"; }
    bool onTouchBegan(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    std::vector<CardSprite*> answerCards;  // children of the layer; their values index `choices`

protected:
    ReviewRound() = default;

private:
    void buildQuestion();
    void judge(CardSprite* card);
    void showResult();

    std::vector<KanaRef> choices;  // the kana of the cards, the right one among them
    std::vector<KanaRef> picked;   // wrong cards touched, in order
    bool missed = false;
    int shownQuestion = -1;
};
