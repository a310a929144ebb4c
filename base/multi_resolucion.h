#pragma once
// Fits the design area onto the frame and gives the scale ratio that keeps circles round.
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

class MultiResolucion {
public:
    // exactFit: fill the whole frame with one uniform scale, the design area centred, laid out
    // in the visible area up to 3:4; otherwise show all or fixed width.
    static void inicialization(float designWidth, float designHeight, bool exactFit);
    // (1, r): r = larger screen scale / smaller (>= 1); 1 under a uniform scale.
    static engine::Vec2 CalcularScaleFactor();
    static void imprimirSafeAreaIPHONEX_DEBUG(engine::Node* parent);
};

// A random colour with at least one channel above 192/255.
engine::Color4F randomBrightColor();
// Loads a node tree from a scene file and adds it to `parent`; null when nothing loads.
engine::Node* insertScene(engine::Node* parent, const std::string& fileName);
