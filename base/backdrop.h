#pragma once
// A full-screen picture shown undistorted on frames of every shape.
#include "engine/scene/node.h"

namespace engine {
class Sprite;
}

// Adds `picture` to `parent` at `z`, centred on the frame and scaled up (never down, one scale
// on both axes) until it covers the layout area; where the frame reaches beyond the picture, a
// layer of the colour of the picture's top-left pixel fills the rest behind it.
void coverFrame(engine::Node* parent, engine::Sprite* picture, int z);
