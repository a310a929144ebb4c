// The review round: its question list, the screen of one question, its answers and result.
#include "modes/review_round.h"

#include <algorithm>

#include "app/controller.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "kana/card_sprite.h"
#include "kana/symbol.h"
#include "modes/answer_candidates.h"
#include "modes/answer_marks.h"
#include "modes/level_widgets.h"
#include "modes/missed_kana.h"
#include "modes/question_cards.h"
#include "modes/result_panel.h"
#include "modes/right_answer.h"
#include "scoring/menu_layer.h"
#include "services/kana_voice.h"
#include "services/localized_string.h"
#include "services/sound.h"

std::vector<ReviewQuestion> vRepaso;
int numRepaso = 0;
int aciertosRepaso = 0;

namespace {

const engine::Color4B kPanelColor(0, 0, 0, 220);
constexpr float kHeadingRise = 175;
constexpr float kMissesRise = 20;

}  // namespace

void ReviewRound::start() {
    vRepaso = dueQuestions(KanaMemory::all(), KanaMemory::now());
    if (vRepaso.size() > kReviewSize) vRepaso.resize(kReviewSize);
    numRepaso = 0;
    aciertosRepaso = 0;
    vFallos.clear();
}

engine::Scene* ReviewRound::scene() {
    return engine::sceneWith(new ReviewRound());
}

void ReviewRound::buildQuestion() {
    if (numRepaso < 0 || static_cast<std::size_t>(numRepaso) >= vRepaso.size()) {
        // Nothing is due: the result panel says so at once.
        showResult();
        return;
    }
    shownQuestion = numRepaso;
    const ReviewQuestion& question = vRepaso[static_cast<std::size_t>(shownQuestion)];
    const bool readings = question.direction == KD_TO_READING;
    const KanaRecord record = KanaMemory::recordOf(KanaMemory::all(), question.kana, question.direction);
    choices = reviewDistractors(question.kana, record, unlockedKana(question.kana.mode));
    choices.push_back(question.kana);
    engine::Random::shuffle(choices);

    addQuestionTitle(this, numberedTitle(LocalizedString("Repaso"), numRepaso, vRepaso.size()));
    addQuestionPrompt(this, faceText(question.kana, !readings));
    for (std::size_t i = 0; i < choices.size(); ++i)
        answerCards.push_back(addAnswerCard(this, static_cast<int>(i), faceText(choices[i], readings),
                                            static_cast<int>(i)));
}

int ReviewRound::roundQuestion() const { return numRepaso; }

void ReviewRound::judge(CardSprite* card) {
    const ReviewQuestion& question = vRepaso[static_cast<std::size_t>(shownQuestion)];
    const KanaRef chosen = choices[static_cast<std::size_t>(card->cardValue)];
    if (chosen != question.kana) {
        Sound::playSound("GAMEOVER2", 1.0f);
        missed = true;
        const auto right = std::find(choices.begin(), choices.end(), question.kana) - choices.begin();
        markMiss(card, answerCards, static_cast<int>(right), chosen, picked);
        return;
    }
    takeRightAnswer(this, card, {question.kana, question.direction, picked, missed, true},
                    {numRepaso, aciertosRepaso, vRepaso.size()}, CS_REVIEW, [this] { showResult(); });
}

void ReviewRound::showResult() {
    MenuLayer* panel = MenuLayer::create(kPanelColor);
    if (!panel) return;
    addChild(panel);
    const engine::Vec2 centre = panelCentre(panel);
    engine::Label* heading = titleLabel(LocalizedString(vRepaso.empty() ? "NadaRepaso" : "Repaso"), 70,
                                        engine::Color3B::WHITE);
    heading->setPosition(centre.x, centre.y + kHeadingRise);
    panel->addChild(heading);
    // An empty round has no score to give: "0 / 0" under "Nothing to review" read as a failed one.
    if (!vRepaso.empty()) addMissesToPanel(panel, aciertosRepaso, static_cast<int>(vRepaso.size()), kMissesRise);
    addPanelButton(this, "Menu/home.png", engine::Vec2(0, -220), 1.0f,
                   [] { controller::Play(CS_MAIN_MENU, GT_STANDARD); });
}
