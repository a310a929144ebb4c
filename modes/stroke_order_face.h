#pragma once
// The stroke-order face of a learn circle: the kana drawn with each stroke numbered in the order
// it is written. A tap turns the circle from its kana and reading to this face, the next tap back.
#include <string>

namespace engine {
class Node;
}

// Adds the hidden face of `kana` to `circle`, over the labels the circle already holds.
void addStrokeOrderFace(engine::Node* circle, const std::string& kana);

// Turns `circle` (a quick turn about its vertical axis) to the other face.
void turnStrokeOrder(engine::Node* circle);
