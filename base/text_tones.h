#pragma once
// Tones of the game's texts deep enough to read where they stand: the readings' red on the light
// faces of cards and circles, the light outline of black titles on the dark red background, and
// the muted tones of a locked level's texts on its dimmed circle.
#include "engine/base/geometry.h"

const engine::Color3B kReadingRed(136, 0, 0);
const engine::Color4B kTitleOutline(255, 226, 196, 255);
constexpr int kTitleOutlineWidth = 3;

// A level's number, kana and readings. On a locked level the circle is dimmed behind them, so
// the number's red and the readings' red take darker, greyed tones: the level reads as locked
// while its texts stay legible. The kana stay black.
struct LevelTones {
    engine::Color3B number, kana, reading;
};
const LevelTones kOpenLevelTones{engine::Color3B(255, 0, 0), engine::Color3B(0, 0, 0), kReadingRed};
const LevelTones kLockedLevelTones{engine::Color3B(185, 55, 55), engine::Color3B(0, 0, 0), engine::Color3B(80, 20, 20)};
