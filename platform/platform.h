#pragma once
// The one entry the game's main() calls: run the application on the backend chosen at build
// time (desktop window or headless runner today; a browser backend later).
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Application;
}

namespace platform {

struct RunOptions {
    bool headless = false;
    int width = 0, height = 0;      // frame in pixels; 0: the backend's default
    std::string language;           // "" : from the environment
    std::string dataDir;            // "" : the default writable directory
    std::optional<std::uint32_t> seed;
    std::string scriptPath;         // headless script; "-" for standard input
    std::string resourceDir;        // "" : "resources" next to the executable
};

// Parses the command line; on a bad option prints usage to stderr and returns nullopt.
std::optional<RunOptions> parseOptions(int argc, char** argv);
// Runs until the game ends; returns the process exit status.
int run(engine::Application& app, const RunOptions& options);

}  // namespace platform
