/*
 * Settles a right answer in a fixed order: memory first, then the tally, the sounds and the card
 * mark, and last either a delayed move to the next screen or the result at once. The tally holds
 * references, so the counts change in the caller's own variables.
 */
#include "modes/right_answer.h"

#include "engine/actions/actions.h"
#include "kana/kana_memory.h"
#include "modes/answer_marks.h"
#include "modes/level_widgets.h"
#include "modes/missed_kana.h"
#include "services/kana_voice.h"
#include "services/sound.h"

namespace {
constexpr float kNextQuestionDelay = 0.2f;
}  // namespace

void takeRightAnswer(engine::Node* screen, CardSprite* card, const RightAnswer& answer, RoundTally tally,
                     ControllerState next, const std::function<void()>& showResult) {
    KanaMemory::recordAnswer(answer.kana, answer.direction, answer.picked, KanaMemory::now());
    if (answer.missed)
        addMissedKana(answer.kana);
    else
        ++tally.right;
    ++tally.current;
    Sound::playSound("ACIERTOCORTO", 1.0f);
    // After the right sound, so that its volume does not soften the voice.
    if (answer.spoken) speakKana(kanaKindOfMode(answer.kana.mode), answer.kana.row, answer.kana.position);
    markRightCard(card);
    // `current` already counts this answer: with 10 questions, the tenth makes it 10, 10 < 10
    // fails and the result shows.
    if (static_cast<std::size_t>(tally.current) < tally.questions) {
        screen->runAction(engine::Sequence::create({engine::DelayTime::create(kNextQuestionDelay),
                                                    engine::CallFunc::create([next] { controller::Play(next, GT_STANDARD); })}));
        return;
    }
    showResult();
}
