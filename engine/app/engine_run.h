#pragma once
// One run of the engine, the same for every backend and for the tests: startEngine before the
// first frame, frame() once a frame, shutDownEngine after the last one. A new backend only
// adds its window (or none) and its input around these.
#include <string>

namespace engine {

class View;

// A run on a fixed clock (headless, tests) advances by this much a frame.
constexpr float kFixedStep = 1.0f / 60;

// A fresh director showing on `view`, `resourceDir` as the one search path and `dataDir` as the
// writable directory ("" : the default), with the saved values read from there.
void startEngine(View& view, const std::string& resourceDir, const std::string& dataDir);
// The one frame function: advances the game by `dt` seconds and draws when anything changed.
// True when it drew.
bool frame(float dt);
// `count` frames of kFixedStep, fewer once the game has ended.
void fixedSteps(int count);
// Frees every scene, node, listener, cached sprite frame and texture, and forgets the renderer
// and the view. Call it while the GL context, if any, is still current.
void shutDownEngine();

}  // namespace engine
