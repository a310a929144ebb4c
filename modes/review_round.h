#pragma once
// The review round: up to ten due kana of both syllabaries, asked one screen per question like
// the level test (three cards, one right), with its own result panel. It stores the answers in
// the kana memory and changes no level's score or lock.
#include <vector>

#include "engine/scene/scene.h"
#include "kana/kana_ref.h"
#include "modes/card_question_layer.h"
#include "modes/review_plan.h"

class CardSprite;

extern std::vector<ReviewQuestion> vRepaso;  // the running round's questions
extern int numRepaso;                        // index of the question shown
extern int aciertosRepaso;                   // right at the first touch so far

class ReviewRound : public CardQuestionLayer {
public:
    // A new round of the kana due now; the caller then shows CS_REVIEW.
    static void start();
    static engine::Scene* scene();
    const char* className() const override { return "ReviewRound"; }

protected:
    ReviewRound() : CardQuestionLayer(CS_MAIN_MENU) {}

private:
    void buildQuestion() override;
    void judge(CardSprite* card) override;
    int roundQuestion() const override;
    void showResult();

    std::vector<KanaRef> choices;  // the kana of the cards, the right one among them
};
