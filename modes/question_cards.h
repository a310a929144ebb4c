#pragma once
// What a question screen (the level test, the review round) shows: the title, the prompt
// above and the answer cards in a column below, turning over 0.2 s after they are dealt.
#include <cstddef>
#include <string>

#include "engine/base/geometry.h"

class CardSprite;

namespace engine {
class Node;
}

// "<name> 3/10" for the question of index 2 of ten.
std::string numberedTitle(const std::string& name, int index, std::size_t count);
void addQuestionTitle(engine::Node* screen, const std::string& text);
void addQuestionPrompt(engine::Node* screen, const std::string& text);
// The `index`-th card from the bottom (0 to 2), with `text` on its front and `value` as its value.
CardSprite* addAnswerCard(engine::Node* screen, int index, const std::string& text, int value);
