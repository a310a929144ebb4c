// The test's question list and the screen of one question.
#include "modes/level_menu_quiz.h"

#include "app/controller.h"
#include "base/globals.h"
#include "base/multi_resolucion.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "kana/card_sprite.h"
#include "modes/answer_candidates.h"
#include "modes/level_widgets.h"
#include "modes/missed_kana.h"
#include "modes/question_cards.h"
#include "services/localized_string.h"
#include "ui/botones_layer.h"

using engine::Vec2;

namespace {

constexpr int kVowels = 5;

}  // namespace

// Each question is a new scene, so the test's progress lives in these globals and not in the
// layer. A row of five kana gives ten entries, for example 2 0 4 1 3 followed by 1 3 0 4 2; a row
// of three gives six.
void LevelMenuTest::incicializacion() {
    numPregunta = 0;
    num_aciertos = 0;
    vPreguntas.clear();
    vFallos.clear();
    std::vector<int> kept;
    for (int position = 0; position < kVowels; ++position)
        if (!Symbol::getSymbol(TS_ROMAJI, nLevelActivo, position).empty()) kept.push_back(position);
    // Each half on its own, so that every kana is asked once in each direction.
    for (int half = 0; half < 2; ++half) {
        std::vector<int> order = kept;
        engine::Random::shuffle(order);
        vPreguntas.insert(vPreguntas.end(), order.begin(), order.end());
    }
}

engine::Scene* LevelMenuTest::scene() {
    return engine::sceneWith(new LevelMenuTest());
}

bool LevelMenuTest::init() {
    if (!Layer::init()) return false;
    listenForTouches(true);
    addLevelBackground(this);
    listaNiveles();
    BotonesLayer::insertar_boton_atras(this, [] { controller::Play(CS_LEVEL_MENU_LEARN, GT_STANDARD); });
    return true;
}

void LevelMenuTest::listaNiveles() {
    const std::size_t questions = vPreguntas.size();
    if (numPregunta < 0 || static_cast<std::size_t>(numPregunta) >= questions) {
        // No test is running (or its row has no kana): an empty screen with its way back.
        engine::log("LevelMenuTest: no question %d in a test of %ld", numPregunta, static_cast<long>(questions));
        return;
    }
    // A right answer raises numPregunta at once, so this copy keeps telling which question the
    // screen shows. onTouchBegan() compares the two before it judges a card.
    shownQuestion = numPregunta;
    const int right = vPreguntas[static_cast<std::size_t>(shownQuestion)];
    // Both halves have the same length. Of ten questions, 0 to 4 show the symbol and 5 to 9 the
    // reading. remember() makes the same split when it records the answer, so the two must change
    // together.
    const bool symbolFirst = static_cast<std::size_t>(shownQuestion) < questions / 2;
    const int kana = kanaKindOfMode(nGameMode);
    const std::vector<KanaRef> chosen = filledCandidates(nGameMode, nLevelActivo, rowCandidates(right), right);

    addQuestionTitle(this, numberedTitle(LocalizedString("Test"), shownQuestion, questions));
    addQuestionPrompt(this, Symbol::getSymbol(symbolFirst ? kana : TS_ROMAJI, nLevelActivo, right));
    addAnswerCards(chosen, symbolFirst);
}

// The faces show the opposite side of the prompt. judge() goes by the card's value, not its text:
// it must equal the question's entry in vPreguntas to count as right.
void LevelMenuTest::addAnswerCards(const std::vector<KanaRef>& chosen, bool readings) {
    for (std::size_t i = 0; i < chosen.size(); ++i)
        answerCards.push_back(addAnswerCard(this, static_cast<int>(i), faceText(chosen[i], readings),
                                            candidateValue(chosen[i], nLevelActivo)));
}

void LevelMenuTest::onKeyReleased(engine::KeyCode key) { engine::log("salir %d", static_cast<int>(key)); }
