#pragma once
// Tones of the game's texts deep enough to read where they stand: the readings' red on the light
// faces of cards and circles, and the light outline of black titles on the dark red background.
#include "engine/base/geometry.h"

const engine::Color3B kReadingRed(136, 0, 0);
const engine::Color4B kTitleOutline(255, 226, 196, 255);
constexpr int kTitleOutlineWidth = 3;
