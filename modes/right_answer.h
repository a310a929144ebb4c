#pragma once
// What a question round (the review, the look-alike drill, the listening test) does once the
// right card is touched: the answer goes to the kana memory before anything else (so that a kill
// keeps it), the kana counts as right or as missed, the card is marked, and the round moves on.
#include <cstddef>
#include <functional>
#include <vector>

#include "app/controller.h"
#include "kana/kana_ref.h"

class CardSprite;

namespace engine {
class Node;
}

struct RightAnswer {
    KanaRef kana;
    KanaDirection direction;
    const std::vector<KanaRef>& picked;  // the wrong cards touched before, in order
    bool missed;                         // a wrong card was touched for this question
    bool spoken;                         // the kana is said once the right sound has played
};

// The running round's tally: the question shown, those right at the first touch, how many in all.
struct RoundTally {
    int& current;
    int& right;
    std::size_t questions;
};

// Counts the answer and marks `card`; the next question (`next` of the controller) follows 0.2 s
// later on `screen`, or `showResult` runs after the last question.
void takeRightAnswer(engine::Node* screen, CardSprite* card, const RightAnswer& answer, RoundTally tally,
                     ControllerState next, const std::function<void()>& showResult);
