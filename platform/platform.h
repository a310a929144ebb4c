#pragma once
// The one entry the game's main() calls: run the application on the backend the options choose
// at run time (the desktop window, or the headless runner with --headless).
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
    std::string resourceDir;        // "" : next to the executable, else the installed one
    int monkeyInputs = 0;           // headless: random inputs to play instead of a script
};

// What the command line asks for: a run with `options`, or no run and the status to exit with
// once the answer is printed (0 after --help or --version, 2 after a bad option).
struct CommandLine {
    std::optional<RunOptions> options;
    int exitStatus = 0;
};

// Parses the command line: --help and -h print the usage, --version the version (both to
// stdout); a bad option prints the problem and the usage to stderr.
CommandLine parseOptions(int argc, char** argv);
// "WxH" in pixels, as --size and the headless `size` command take it; false when it is not.
bool parseFrameSize(const std::string& text, int& width, int& height);
// Runs until the game ends; returns the process exit status.
int run(engine::Application& app, const RunOptions& options);

}  // namespace platform
