#pragma once
// One question of a level's test; the test's state lives in the globals.
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "kana/kana_ref.h"

class CardSprite;

class LevelMenuTest : public engine::Layer {
public:
    // A new test of level nLevelActivo: every kana of the row once from symbol to reading, then
    // once from reading to symbol, each half in its own random order; the counters start at 0.
    static void incicializacion();
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LevelMenuTest"; }

    // Builds the screen of question numPregunta: title, prompt and three answer cards.
    void listaNiveles();
    // Judges a touched answer card; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch) override;
    // No key listener is registered; the hook only logs.
    void onKeyReleased(engine::KeyCode key) override;

    std::vector<CardSprite*> answerCards;  // in creation order; children of the layer
    bool missed = false;                   // a wrong card has been touched for this question

protected:
    LevelMenuTest() = default;

private:
    void addAnswerCards(const std::vector<KanaRef>& chosen, bool readings);
    void judge(CardSprite* card);
    void finishTest();
    void showResult(int unlocked);
    void remember(int right);
    void addResultStars(engine::Node* panel);

    // The index in vPreguntas of the question on this screen; -1 when there is none. Once
    // numPregunta has moved past it, the screen waits for the next one and judges nothing.
    int shownQuestion = -1;
    std::vector<KanaRef> picked;  // the wrong cards touched for this question, in order
};
