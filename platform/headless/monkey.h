#pragma once
// The monkey: a headless run of random inputs from a seed, aimed at what the running scene
// shows (buttons, cards and other visible nodes; drags, back keys, waits), checking after every
// input that the scene's node count stays bounded. It stops early when the game ends (the back
// key on the main menu); tools/monkey.sh starts the game again until all inputs are played.
#include <iosfwd>

#include "platform/platform.h"

namespace platform {

// Plays up to options.monkeyInputs inputs, seeded by options.seed; prints a summary line
// ("monkey: played K inputs ..."); 1 when the node count ran away.
int runMonkey(const RunOptions& options, std::ostream& out);

}  // namespace platform
