#pragma once
// Start-up with the game's own files checked: a missing or damaged shipped file is named on a
// screen of its own (and in the log) instead of leaving a game that starts but cannot be played.
// Hashing every file takes long, so it runs on a worker while the window and GL context are
// made, or, in a build without threads, after the first frame is on screen.
#include "platform/platform.h"

namespace platform {

// Starts the check on a worker thread (a build without threads: when it is taken).
void startInstallCheck(const RunOptions& options);
// Runs the application, or the screen that names the damaged file, by the check's result
// (waiting for it; checking on the spot when it was not started). False when the application
// did not start. Called once the window and GL context are made: every worker takes jobs again.
bool startGame(engine::Application& app, const RunOptions& options);

// For a build without threads: the application starts at once, and checkInstallNow(), called
// once its first frame is on screen, puts the screen that names a damaged file in its place.
bool startGameBeforeTheCheck(engine::Application& app, const RunOptions& options);
void checkInstallNow(const RunOptions& options);

}  // namespace platform
