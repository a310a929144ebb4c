// The listening test's questions, its screen and its result.
#include "modes/listen_quiz.h"


#include "app/controller.h"
#include "base/globals.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "kana/card_sprite.h"
#include "kana/kana_memory.h"
#include "modes/answer_candidates.h"
#include "modes/answer_marks.h"
#include "modes/level_widgets.h"
#include "modes/missed_kana.h"
#include "modes/result_panel.h"
#include "modes/right_answer.h"
#include "modes/question_cards.h"
#include "scoring/menu_layer.h"
#include "services/kana_voice.h"
#include "services/localized_string.h"
#include "services/sound.h"

using engine::Vec2;

namespace {

constexpr std::size_t kQuestions = 10;
constexpr int kVowels = 5;
const Vec2 kSpeakerOffset(0, 380);
constexpr float kSpeakerScale = 2.0f;
constexpr float kMissesRise = -95;

// The running listening test, apart from the level test's globals.
struct ListenState {
    std::vector<int> questions;  // vowel positions of the row of level nLevelActivo
    int current = 0;
    int right = 0;
};
ListenState state;

std::string resultText() {
    return LocalizedString("Listen") + "   " + std::to_string(nLevelActivo) + " \n " + LocalizedString("Aciertos") +
           ": " + std::to_string(state.right) + " / " + std::to_string(state.questions.size());
}

}  // namespace

void ListenTest::start() {
    state = ListenState{};
    vFallos.clear();
    std::vector<int> kept;
    for (int position = 0; position < kVowels; ++position)
        if (!Symbol::getSymbol(TS_ROMAJI, nLevelActivo, position).empty()) kept.push_back(position);
    if (kept.empty()) return;
    while (state.questions.size() < kQuestions) {
        std::vector<int> round = kept;
        engine::Random::shuffle(round);
        for (int position : round)
            if (state.questions.size() < kQuestions) state.questions.push_back(position);
    }
}

engine::Scene* ListenTest::scene() {
    return engine::sceneWith(new ListenTest());
}

void ListenTest::buildQuestion() {
    if (state.current < 0 || static_cast<std::size_t>(state.current) >= state.questions.size()) {
        engine::log("ListenTest: no question %d in a test of %ld", state.current,
                    static_cast<long>(state.questions.size()));
        return;
    }
    shownQuestion = state.current;
    const int right = state.questions[static_cast<std::size_t>(shownQuestion)];
    const int kind = kanaKindOfMode(nGameMode);
    addQuestionTitle(this, numberedTitle(LocalizedString("Listen"), shownQuestion, state.questions.size()));

    engine::Button* speaker = imageButton("Menu/sonidoON.png", 255, Vec2(kSpeakerScale, kSpeakerScale));
    speaker->setPosition(VisibleRect::center() + kSpeakerOffset);
    speaker->addTouchEventListener([kind, right](engine::Node*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) speakKana(kind, nLevelActivo, right);
    });
    addChild(speaker, 0, "speaker");

    const std::vector<KanaRef> chosen = filledCandidates(nGameMode, nLevelActivo, rowCandidates(right), right);
    for (std::size_t i = 0; i < chosen.size(); ++i)
        answerCards.push_back(addAnswerCard(this, static_cast<int>(i), faceText(chosen[i], false),
                                            candidateValue(chosen[i], nLevelActivo)));
    speakKana(kind, nLevelActivo, right);
}

int ListenTest::roundQuestion() const { return state.current; }

void ListenTest::judge(CardSprite* card) {
    const int right = state.questions[static_cast<std::size_t>(shownQuestion)];
    const KanaRef kana{nGameMode, nLevelActivo, right};
    if (card->cardValue != right) {
        Sound::playSound("GAMEOVER2", 1.0f);
        missed = true;
        markMiss(card, answerCards, right, kanaOfCandidateValue(card->cardValue, nGameMode, nLevelActivo), picked);
        speakKana(kanaKindOfMode(nGameMode), nLevelActivo, right);
        return;
    }
    // Heard reading to kana; the kana was heard already.
    takeRightAnswer(this, card, {kana, KD_TO_KANA, picked, missed, false},
                    {state.current, state.right, state.questions.size()}, CS_LISTEN_TEST, [this] { showResult(); });
}

void ListenTest::showResult() {
    MenuLayer* panel = addResultPanel(this, resultText());
    if (!panel) return;
    addMissesToPanel(panel, state.right, static_cast<int>(state.questions.size()), kMissesRise);

    addPanelButton(this, "Menu/home.png", Vec2(-200, -220), 1.0f, [] { controller::Play(CS_MAIN_MENU, GT_STANDARD); });
    addPanelButton(panel, "Menu/nuevo.png", Vec2(0, -220), 1.0f, [] {
        ListenTest::start();
        controller::Play(CS_LISTEN_TEST, GT_STANDARD);
    });
    addPanelButton(this, "Menu/flechaFLIP.png", Vec2(200, -220), 1.1f,
                   [] { controller::Play(CS_LEARN_GAME, GT_STANDARD); });
}
