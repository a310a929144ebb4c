// The test's answers: judging a touched card, moving on, and the result after the last question.
#include <cstdio>

#include "app/controller.h"
#include "base/globals.h"
#include "engine/actions/actions.h"
#include "engine/nodes/sprite.h"
#include "kana/card_sprite.h"
#include "kana/kana_memory.h"
#include "modes/answer_candidates.h"
#include "modes/answer_marks.h"
#include "modes/level_menu_quiz.h"
#include "modes/level_progress.h"
#include "modes/level_widgets.h"
#include "modes/missed_kana.h"
#include "modes/result_panel.h"
#include "modes/result_unlock_line.h"
#include "scoring/menu_layer.h"
#include "services/kana_voice.h"
#include "services/localized_string.h"
#include "services/sound.h"

using engine::Vec2;

namespace {

constexpr float kNextQuestionDelay = 0.2f;
constexpr float kMissesRise = -95;  // the missed kana, between the result text and the buttons
constexpr float kStarScale = 0.2f;
const engine::Color3B kUnlitTint(166, 166, 166);
constexpr std::uint8_t kUnlitOpacity = 100;
constexpr float kUnlockSize = 36, kUnlockRise = 95;  // between the heading and the result
const engine::Color3B kUnlockColour(255, 230, 120);

// The level and the share of right answers; their count ("8 / 10") stands above the heading.
std::string resultText(int percent) {
    char text[256];
    std::snprintf(text, sizeof text, "%s   %d \n %s: %d%%", LocalizedString("Nivel").c_str(), nLevelActivo,
                  LocalizedString("Aciertos").c_str(), percent);
    return text;
}

}  // namespace

bool LevelMenuTest::onTouchBegan(engine::Touch* touch) {
    for (CardSprite* card : answerCards) {
        // After a right answer numPregunta has moved on: until the next screen is shown there
        // is no question here to judge.
        if (numPregunta != shownQuestion) break;
        if (card->onTouch(touch)) judge(card);
    }
    return true;
}

void LevelMenuTest::judge(CardSprite* card) {
    const int right = vPreguntas[static_cast<std::size_t>(shownQuestion)];
    if (card->cardValue != right) {
        Sound::playSound("GAMEOVER2", 1.0f);
        missed = true;
        markMiss(card, answerCards, right, kanaOfCandidateValue(card->cardValue, nGameMode, nLevelActivo), picked);
        return;
    }
    remember(right);
    ++numPregunta;
    Sound::playSound("ACIERTOCORTO", 1.0f);
    speakKana(kanaKindOfMode(nGameMode), nLevelActivo, right);
    if (!missed) ++num_aciertos;
    if (static_cast<std::size_t>(numPregunta) < vPreguntas.size()) {
        markRightCard(card);
        runAction(engine::Sequence::create({engine::DelayTime::create(kNextQuestionDelay), engine::CallFunc::create([] {
                                                controller::Play(CS_LEVEL_MENU_TEST, GT_STANDARD);
                                            })}));
        return;
    }
    finishTest();
}

// Written before the next screen is built, so a kill at any moment keeps every answer given.
void LevelMenuTest::remember(int right) {
    const KanaRef kana{nGameMode, nLevelActivo, right};
    const bool symbolFirst = static_cast<std::size_t>(shownQuestion) < vPreguntas.size() / 2;
    KanaMemory::recordAnswer(kana, symbolFirst ? KD_TO_READING : KD_TO_KANA, picked, KanaMemory::now());
    if (missed) addMissedKana(kana);
}

void LevelMenuTest::finishTest() {
    const int percent = testPercent(num_aciertos, static_cast<int>(vPreguntas.size()));
    // Stored before anything is shown, so that no way off the panel can lose it.
    const int unlocked = recordTestResult(nGameMode, nLevelActivo, percent);
    if (unlocked) nLevelActivoMax = unlocked;
    KanaMemory::countTest(nGameMode);
    showResult(unlocked);
}

void LevelMenuTest::showResult(int unlocked) {
    MenuLayer* panel = addResultPanel(this, resultText(testPercent(num_aciertos, static_cast<int>(vPreguntas.size()))));
    if (!panel) return;
    addResultStars(panel);
    const Vec2 centre = panelCentre(panel);
    engine::Label* unlock =
        titleLabel(unlockLine(nLevelActivo, unlocked, storedMaxLevel(nGameMode), kNumLevels), kUnlockSize, kUnlockColour);
    unlock->setPosition(centre.x, centre.y + kUnlockRise);
    panel->addChild(unlock, 0, "unlockLine");
    addMissesToPanel(panel, num_aciertos, static_cast<int>(vPreguntas.size()), kMissesRise);

    addPanelButton(this, "Menu/home.png", Vec2(-200, -220), 1.0f, [] { controller::Play(CS_MAIN_MENU, GT_STANDARD); });
    addPanelButton(panel, "Menu/nuevo.png", Vec2(0, -220), 1.0f, [] {
        LevelMenuTest::incicializacion();
        controller::Play(CS_LEVEL_MENU_TEST, GT_STANDARD);
    });
    addPanelButton(this, "Menu/flechaFLIP.png", Vec2(200, -220), 1.1f,
                   [] { controller::Play(CS_GAME_LAYER_2, GT_STANDARD); });
}

// One star for every two questions, lit for every two right answers, in a row above the
// panel's heading.
void LevelMenuTest::addResultStars(engine::Node* panel) {
    const Vec2 centre = panelCentre(panel);
    const int stars = static_cast<int>(vPreguntas.size()) / 2;
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::create("Icons/estrella.png");
        if (!star) return;  // the missing image has been reported
        star->setPosition(centre.x - 200 + 100 * i, centre.y + 400);
        star->setScale(kStarScale);
        if (i >= num_aciertos / 2) {
            star->setColor(kUnlitTint);
            star->setOpacity(kUnlitOpacity);
        }
        panel->addChild(star);
    }
}
