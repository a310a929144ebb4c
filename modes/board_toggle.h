#pragma once
// A switch of the matching game's board: the yellow button with a two-line text on it
// ("Color\nOFF"), whose action runs on each tap.
#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// Adds the switch at `position` of `board` and returns the label on it (black, left-aligned).
engine::Label* addBoardToggle(engine::Node* board, const std::string& text, engine::Vec2 position,
                              std::function<void()> action);
