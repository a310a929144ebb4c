#pragma once
// The memory variant of the matching game: the cards are dealt with their text hidden and a card
// shows its text only while it is turned. The choice is kept in the store.
#include <vector>

class CardSprite;

namespace engine {
class Node;
}

bool memoryVariantOn();

// Adds the variant's switch at the foot of `board`; a tap stores the other choice and deals a new
// game with it.
void addMemoryToggle(engine::Node* board);

// Hides the text of each card's down face.
void hideDownText(const std::vector<CardSprite*>& cards);
