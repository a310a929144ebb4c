#pragma once
// The options screen's choice of the kana face: two round buttons, each showing a kana in its
// face over its name, the chosen one lit.
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

// Adds the two buttons side by side around `centre` of `screen`.
void addKanaFontChoice(engine::Node* screen, engine::Vec2 centre);
