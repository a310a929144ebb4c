#pragma once
// The result panel of a test: a dark layer over the screen with the heading "Results" and the
// result text below it.
#include <string>

#include "engine/base/geometry.h"

class MenuLayer;

namespace engine {
class Node;
}

// Adds the panel to `screen` and returns it; nullptr (logged by the layer) when it cannot be made.
MenuLayer* addResultPanel(engine::Node* screen, const std::string& resultText);
// The layout area's centre in the points of a panel that covers the whole frame: the frame may
// reach further above the design area than below it, so the panel's own middle is not it.
engine::Vec2 panelCentre(const engine::Node* panel);
