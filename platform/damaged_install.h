#pragma once
// Start-up with the game's own files checked: a missing or damaged shipped file is named on a
// screen of its own (and in the log) instead of leaving a game that starts but cannot be played.
#include "platform/platform.h"

namespace platform {

// Runs the application, or the screen that names the damaged file. False when the application
// did not start.
bool startGame(engine::Application& app, const RunOptions& options);

}  // namespace platform
