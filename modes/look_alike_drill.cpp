// The look-alike drill's questions, its screen, the pair after a miss and its result.
#include "modes/look_alike_drill.h"

#include <algorithm>

#include "app/controller.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "kana/card_sprite.h"
#include "kana/kana_memory.h"
#include "kana/look_alike_sets.h"
#include "modes/answer_marks.h"
#include "modes/level_progress.h"
#include "modes/level_widgets.h"
#include "modes/missed_kana.h"
#include "modes/question_cards.h"
#include "modes/result_panel.h"
#include "modes/right_answer.h"
#include "modes/review_plan.h"
#include "scoring/menu_layer.h"
#include "services/kana_voice.h"
#include "services/localized_string.h"
#include "services/sound.h"

using engine::Vec2;

namespace {

constexpr std::size_t kQuestions = 10;
constexpr std::size_t kCards = 3;
constexpr float kSecondVoiceDelay = 0.8f;
constexpr float kMissesRise = -95;
const Vec2 kPairOffset(0, -470);  // below the lowest card
constexpr float kPairStep = 150, kPairKanaSize = 130, kPairReadingSize = 50, kReadingDrop = 100;
const char* const kPairName = "pair";

struct DrillQuestion {
    KanaRef asked;
    LookAlikeSet set;
};

struct DrillState {
    std::vector<DrillQuestion> questions;
    int current = 0;
    int right = 0;
};
DrillState state;

// A syllabary is drilled once its level list has been played; Hiragana when neither has.
std::vector<int> drilledModes() {
    std::vector<int> modes;
    for (int mode : {1, 2})
        if (storedMaxLevel(mode) > 0) modes.push_back(mode);
    if (modes.empty()) modes.push_back(1);
    return modes;
}

bool sameFace(const KanaRef& a, const KanaRef& b) {
    return kanaText(a) == kanaText(b) || readingText(a) == readingText(b);
}

// The kana of the cards: the asked one, the others of its set, then unlocked kana of its
// syllabary, no two alike in symbol or reading, in random order.
std::vector<KanaRef> cardsOf(const DrillQuestion& question) {
    std::vector<KanaRef> chosen{question.asked};
    std::vector<KanaRef> pool = question.set;
    engine::Random::shuffle(pool);
    std::vector<KanaRef> fill = unlockedKana(question.asked.mode);
    engine::Random::shuffle(fill);
    pool.insert(pool.end(), fill.begin(), fill.end());
    for (const KanaRef& kana : pool) {
        if (chosen.size() >= kCards) break;
        if (std::none_of(chosen.begin(), chosen.end(), [&](const KanaRef& c) { return sameFace(c, kana); }))
            chosen.push_back(kana);
    }
    engine::Random::shuffle(chosen);
    return chosen;
}

int kindOf(const KanaRef& kana) { return kanaKindOfMode(kana.mode); }

void speak(const KanaRef& kana) { speakKana(kindOf(kana), kana.row, kana.position); }

void addPairKana(engine::Node* pair, const KanaRef& kana, float x) {
    engine::Label* symbol = systemLabel(kanaText(kana), kPairKanaSize, engine::Color3B::WHITE);
    symbol->setPosition(x, 0);
    pair->addChild(symbol);
    engine::Label* reading = systemLabel(readingText(kana), kPairReadingSize, engine::Color3B::WHITE);
    reading->setPosition(x, -kReadingDrop);
    pair->addChild(reading);
}

}  // namespace

void LookAlikeDrill::start() {
    state = DrillState{};
    vFallos.clear();
    const std::vector<int> modes = drilledModes();
    std::vector<LookAlikeSet> sets;
    for (const LookAlikeSet& set : loadLookAlikeSets())
        if (std::find(modes.begin(), modes.end(), set.front().mode) != modes.end()) sets.push_back(set);
    if (sets.empty()) return;
    while (state.questions.size() < kQuestions) {
        engine::Random::shuffle(sets);
        for (const LookAlikeSet& set : sets) {
            if (state.questions.size() >= kQuestions) break;
            const KanaRef asked = set[static_cast<std::size_t>(engine::Random::randInt()) % set.size()];
            state.questions.push_back({asked, set});
        }
    }
}

engine::Scene* LookAlikeDrill::scene() {
    return engine::sceneWith(new LookAlikeDrill());
}

void LookAlikeDrill::buildQuestion() {
    if (state.current < 0 || static_cast<std::size_t>(state.current) >= state.questions.size()) {
        engine::log("LookAlikeDrill: no question %d in a drill of %ld", state.current,
                    static_cast<long>(state.questions.size()));
        return;
    }
    shownQuestion = state.current;
    const DrillQuestion& question = state.questions[static_cast<std::size_t>(shownQuestion)];
    choices = cardsOf(question);
    addQuestionTitle(this, numberedTitle(LocalizedString("Parecidos"), shownQuestion, state.questions.size()));
    addQuestionPrompt(this, readingText(question.asked));
    for (std::size_t i = 0; i < choices.size(); ++i)
        answerCards.push_back(addAnswerCard(this, static_cast<int>(i), kanaText(choices[i]), static_cast<int>(i)));
}

int LookAlikeDrill::roundQuestion() const { return state.current; }

void LookAlikeDrill::judge(CardSprite* card) {
    const KanaRef asked = state.questions[static_cast<std::size_t>(shownQuestion)].asked;
    const KanaRef chosen = choices[static_cast<std::size_t>(card->cardValue)];
    if (chosen != asked) {
        Sound::playSound("GAMEOVER2", 1.0f);
        missed = true;
        const auto right = std::find(choices.begin(), choices.end(), asked) - choices.begin();
        markMiss(card, answerCards, static_cast<int>(right), chosen, picked);
        showPair(asked, chosen);
        return;
    }
    takeRightAnswer(this, card, {asked, KD_TO_KANA, picked, missed, true},
                    {state.current, state.right, state.questions.size()}, CS_LOOK_ALIKES, [this] { showResult(); });
}

// The asked kana on the left, the picked one on the right; the asked one is spoken first.
void LookAlikeDrill::showPair(const KanaRef& asked, const KanaRef& wrong) {
    if (engine::Node* old = getChildByName(kPairName)) removeChild(old, true);
    engine::Node* pair = engine::Node::create();
    pair->setPosition(VisibleRect::center() + kPairOffset);
    addPairKana(pair, asked, -kPairStep);
    addPairKana(pair, wrong, kPairStep);
    addChild(pair, 0, kPairName);
    speak(asked);
    pair->runAction(engine::Sequence::create({engine::DelayTime::create(kSecondVoiceDelay),
                                              engine::CallFunc::create([wrong] { speak(wrong); })}));
}

void LookAlikeDrill::showResult() {
    const std::string text = LocalizedString("Parecidos") + " \n " + LocalizedString("Aciertos") + ": " +
                             std::to_string(state.right) + " / " + std::to_string(state.questions.size());
    MenuLayer* panel = addResultPanel(this, text);
    if (!panel) return;
    addMissesToPanel(panel, state.right, static_cast<int>(state.questions.size()), kMissesRise);
    addPanelButton(this, "Menu/home.png", Vec2(-100, -220), 1.0f, [] { controller::Play(CS_MAIN_MENU, GT_STANDARD); });
    addPanelButton(panel, "Menu/nuevo.png", Vec2(100, -220), 1.0f, [] {
        LookAlikeDrill::start();
        controller::Play(CS_LOOK_ALIKES, GT_STANDARD);
    });
}
