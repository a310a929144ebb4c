/*
 * Turns the command line into a CommandLine: either the options of a run, or no options and the
 * status to exit with. parseOptions walks the arguments from left to right, splits each into a
 * name and a value, and has applyOption check the value and store it in one RunOptions. The first
 * question, unknown option or bad value ends the walk. Rules that tie options together are checked
 * after the loop, so they hold whatever the order of the arguments.
 */
#include <charconv>
#include <cstdio>

#include "platform/platform.h"

namespace platform {

namespace {

constexpr const char* USAGE =
    "usage: kana-cards [--headless] [--size WxH] [--lang CODE] [--data-dir DIR] [--seed N]\n"
    "                  [--script FILE|-] [--resources DIR] [--monkey N]\n"
    "       kana-cards --help | -h | --version\n"
    "  --headless        run without a window on a fixed 1/60 s step\n"
    "  --size WxH        frame size in pixels (default 750x1334)\n"
    "  --lang CODE       language instead of the environment's (en, es, ...)\n"
    "  --data-dir DIR    writable directory (the store and state files)\n"
    "  --seed N          seed for every time-based random seed\n"
    "  --script FILE|-   headless script to run (- for standard input)\n"
    "  --resources DIR   the game's asset folder\n"
    "  --monkey N        headless: play N random inputs (seeded by --seed) instead of a script\n"
    "  --help, -h        print this help and exit\n"
    "  --version         print the version and exit\n";

constexpr int USAGE_ERROR = 2;

template <class Number>
bool parseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12x" yields 12 but leaves stop
    // before end, so it is refused. A number too large for the type sets error instead.
    return !text.empty() && error == std::errc() && stop == end;
}

// Stores the option's value; false when the value is missing or bad.
bool applyOption(const std::string& name, const std::string& value, RunOptions& options) {
    // This makes "--lang=" a bad value, not a way back to the default.
    if (value.empty()) return false;
    if (name == "--size") return parseFrameSize(value, options.width, options.height);
    if (name == "--seed") {
        std::uint32_t seed = 0;
        if (!parseNumber(value, seed)) return false;
        options.seed = seed;
        return true;
    }
    // Zero is refused, so monkeyInputs > 0 later means that the option was given.
    if (name == "--monkey") return parseNumber(value, options.monkeyInputs) && options.monkeyInputs > 0;
    if (name == "--lang") options.language = value;
    else if (name == "--data-dir") options.dataDir = value;
    else if (name == "--script") options.scriptPath = value;
    else if (name == "--resources") options.resourceDir = value;
    // A name matched by no branch would also end here as a success with nothing stored; takesValue
    // keeps such names out, so a new option belongs in both places.
    return true;
}

bool takesValue(const std::string& name) {
    for (const char* option : {"--size", "--lang", "--data-dir", "--seed", "--script", "--resources", "--monkey"})
        if (name == option) return true;
    return false;
}

CommandLine usageError(const std::string& problem) {
    std::fprintf(stderr, "kana-cards: %s\n%s", problem.c_str(), USAGE);
    return {std::nullopt, USAGE_ERROR};
}

// The answer to --help, -h and --version, printed; nullopt for any other argument.
std::optional<CommandLine> answerQuestion(const std::string& argument) {
    if (argument == "--help" || argument == "-h") {
        std::fputs(USAGE, stdout);
        // Empty options with status 0 tell the caller to exit successfully without a run.
        return CommandLine{};
    }
    if (argument == "--version") {
        std::printf("kana-cards %s\n", KANA_VERSION);
        return CommandLine{};
    }
    return std::nullopt;
}

}  // namespace

// "WxH" with both sides whole numbers from 1 to 16384.
bool parseFrameSize(const std::string& text, int& width, int& height) {
    // The split is at the first 'x': "750x1334" gives "750" and "1334", while "1x2x3" leaves
    // "2x3", which parseNumber refuses. The outputs may already be written when the result is
    // false.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    constexpr int largest = 16384;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= largest && height <= largest;
}

CommandLine parseOptions(int argc, char** argv) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        // An argument consumed as a value by ++i below is not tested here, so "--data-dir --help"
        // names a directory.
        if (std::optional<CommandLine> answer = answerQuestion(argv[i])) return *answer;
        std::string name = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so a value may contain more of them. inlineValue keeps
        // "--seed=" from taking the next argument as its value.
        if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        // "--headless=1" falls through to the unknown option error, as the flag takes no value.
        if (name == "--headless" && !inlineValue) {
            options.headless = true;
            continue;
        }
        if (!takesValue(name)) return usageError("unknown option " + std::string(argv[i]));
        if (!inlineValue) {
            if (i + 1 >= argc) return usageError(name + " needs a value");
            value = argv[++i];
        }
        if (!applyOption(name, value, options)) return usageError("bad value \"" + value + "\" for " + name);
    }
    // A script only runs headless; silently ignoring it would look like a passing run.
    if (!options.scriptPath.empty() && !options.headless) return usageError("--script needs --headless");
    if (options.monkeyInputs > 0 && (!options.headless || !options.scriptPath.empty()))
        return usageError("--monkey needs --headless and no --script");
    return {options, 0};
}

}  // namespace platform
