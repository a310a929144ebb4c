// The test's question list and the screen of one question.
#include "modes/level_menu_test.h"

#include <algorithm>
#include <cstdio>

#include "app/controller.h"
#include "app/globals.h"
#include "app/multi_resolucion.h"
#include "app/visible_rect.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "kana/card_sprite.h"
#include "modes/answer_candidates.h"
#include "modes/level_widgets.h"
#include "modes/missed_kana.h"
#include "services/localized_string.h"
#include "ui/botones_layer.h"

using engine::Vec2;

namespace {

constexpr int kVowels = 5;
constexpr std::size_t kCandidates = 3;
const Vec2 kPromptOffset(0, 380);
constexpr std::uint8_t kPromptOpacity = 225;
constexpr float kPromptTextSize = 80;
constexpr float kAnswerTextSize = 70;
// Offsets from the visible centre: the three cards stand at -220, -40 and 140, below the prompt at
// 380.
constexpr float kLowestCard = -220, kCardStep = 180;
constexpr std::uint8_t kFrontOpacity = 200;
constexpr float kTurnDelay = 0.2f;

// Three different positions of the row in card order, `right` among them; empty positions may
// be among the others.
std::vector<int> candidates(int right) {
    // The five values are all different, and the steps below keep them so; at least three are
    // needed for firstThree to be valid.
    std::vector<int> positions{0, 1, 2, 3, 4};
    engine::Random::shuffle(positions);
    const auto firstThree = positions.begin() + kCandidates;
    // When `right` is not among the first three it sits in the part that is dropped, so writing it
    // over the first entry cannot make a duplicate. With right = 2, the order 4 1 3 0 2 becomes 2
    // 1 3.
    if (std::find(positions.begin(), firstThree, right) == firstThree) positions[0] = right;
    std::vector<int> chosen(positions.begin(), firstThree);
    // The replacement always lands at index 0, which is the lowest card. Without this second
    // shuffle the right answer would turn up there more often than elsewhere.
    engine::Random::shuffle(chosen);
    return chosen;
}

// The index counts from 0 and the title from 1, so question 0 of 10 ends in "1/10".
std::string questionTitle(int question, std::size_t questions) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %d/%ld", LocalizedString("Test").c_str(), question + 1,
                  static_cast<long>(questions));
    return text;
}

}  // namespace

// Call it once before the first question's scene is built, never between questions, since it sets
// the counters back and draws a new order.
void LevelMenuTest::incicializacion() {
    numPregunta = 0;
    num_aciertos = 0;
    vPreguntas.clear();
    vFallos.clear();
    // An empty reading marks a gap in the row, whichever syllabary is being played. If all five
    // are empty, the question list stays empty too.
    std::vector<int> kept;
    for (int position = 0; position < kVowels; ++position)
        if (!Symbol::getSymbol(TS_ROMAJI, nLevelActivo, position).empty()) kept.push_back(position);
    // Each half on its own, so that every kana is asked once in each direction.
    for (int half = 0; half < 2; ++half) {
        // A fresh copy for each half, so kept itself stays in row order.
        std::vector<int> order = kept;
        engine::Random::shuffle(order);
        vPreguntas.insert(vPreguntas.end(), order.begin(), order.end());
    }
}

engine::Scene* LevelMenuTest::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If init() fails there is no layer to add, and the caller still gets a scene, though an empty
    // one.
    if (auto* layer = engine::initAndAutorelease(new LevelMenuTest())) scene->addChild(layer);
    return scene;
}

bool LevelMenuTest::init() {
    if (!Layer::init()) return false;
    listenForTouches(true);
    addLevelBackground(this);
    // Comes before the back button, which is added even when this call returns early without a
    // question.
    listaNiveles();
    BotonesLayer::insertar_boton_atras(this, [] { controller::Play(CS_LEVEL_MENU_LEARN, GT_STANDARD); });
    return true;
}

void LevelMenuTest::listaNiveles() {
    const std::size_t questions = vPreguntas.size();
    // With an empty list even question 0 is out of range, so this check also protects the indexing
    // of vPreguntas below.
    if (numPregunta < 0 || static_cast<std::size_t>(numPregunta) >= questions) {
        // No test is running (or its row has no kana): an empty screen with its way back.
        engine::log("LevelMenuTest: no question %d in a test of %ld", numPregunta, static_cast<long>(questions));
        return;
    }
    shownQuestion = numPregunta;
    const int right = vPreguntas[static_cast<std::size_t>(shownQuestion)];
    const bool symbolFirst = static_cast<std::size_t>(shownQuestion) < questions / 2;
    const int kana = kanaKindOfMode(nGameMode);
    // candidates() works on bare positions and may pick gaps of the row, so its choice goes
    // through filledCandidates() before cards are made from it.
    const std::vector<KanaRef> chosen = filledCandidates(nGameMode, nLevelActivo, candidates(right), right);

    engine::Label* title = titleLabel(questionTitle(shownQuestion, questions), 80, engine::Color3B::BLACK);
    title->setPosition(VisibleRect::top() + Vec2(0, -60));
    addChild(title);
    // The prompt shows one side of the kana and the cards the other: symbolFirst puts the symbol
    // here and readings on the cards, otherwise the reverse.
    addPrompt(right, symbolFirst ? kana : TS_ROMAJI);
    addAnswerCards(chosen, symbolFirst);
}

void LevelMenuTest::addPrompt(int position, int kind) {
    engine::Button* prompt =
        imageButton("Juego/rectangulo.png", kPromptOpacity, MultiResolucion::CalcularScaleFactor());
    prompt->setPosition(VisibleRect::center() + kPromptOffset);
    addChild(prompt);
    // The label is a child of the prompt, so it is centred in the prompt's own coordinates, not in
    // those of the screen.
    const engine::Size size = prompt->getContentSize();
    engine::Label* text =
        systemLabel(Symbol::getSymbol(kind, nLevelActivo, position), kPromptTextSize, engine::Color3B::BLACK);
    text->setPosition(size.width / 2, size.height / 2);
    prompt->addChild(text);
}

void LevelMenuTest::addAnswerCards(const std::vector<KanaRef>& chosen, bool readings) {
    const Vec2 center = VisibleRect::center();
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        // Cards are stacked upwards in the order of `chosen`, and answerCards keeps that order.
        CardSprite* card =
            CardSprite::createCard("Juego/rectanguloPeque.png", "", 1, MultiResolucion::CalcularScaleFactor(),
                                   center + Vec2(0, kLowestCard + kCardStep * i), engine::Color3B());
        addChild(card);
        card->frontSprite->setOpacity(kFrontOpacity);
        card->cardValue = candidateValue(chosen[i], nLevelActivo);
        answerCards.push_back(card);
        engine::Label* text = systemLabel(faceText(chosen[i], readings), kAnswerTextSize, engine::Color3B::RED);
        // The front is mirrored; the turned label reads correctly once it faces the player.
        text->setRotationSkewY(180);
        const engine::Size face = card->frontSprite->getBoundingBox().size;
        text->setPosition(face.width / 2, face.height / 2);
        card->frontSprite->addChild(text);
        turnAfter(this, card, kTurnDelay);
    }
}

void LevelMenuTest::onKeyReleased(engine::KeyCode key) { engine::log("salir %d", static_cast<int>(key)); }
