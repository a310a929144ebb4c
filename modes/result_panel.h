#pragma once
// The result panel of a test: a dark layer over the screen with the heading "Results" and the
// result text below it.
#include <string>

class MenuLayer;

namespace engine {
class Node;
}

// Adds the panel to `screen` and returns it; nullptr (logged by the layer) when it cannot be made.
MenuLayer* addResultPanel(engine::Node* screen, const std::string& resultText);
