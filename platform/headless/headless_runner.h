#pragma once
// Runs the game without a window on a fixed 1/60 s step, driven by a script of taps, waits,
// dumps and shots.
#include <iosfwd>
#include <string>

#include "platform/platform.h"

namespace engine {
class Application;
}

namespace platform {

int runHeadless(engine::Application& app, const RunOptions& options);
// The script interpreter alone (tests drive it with a stream); the engine must be prepared
// and the application started. Returns the exit status (2 on a bad line).
int runScript(std::istream& script, std::ostream& out, std::ostream& err, const RunOptions& options);

}  // namespace platform
