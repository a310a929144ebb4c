/*
 * Checks how a command line becomes RunOptions, or ends the run with a status and a printed
 * answer. Each test goes through a table of argument lists, and parse() turns each list into an
 * argv, calls platform::parseOptions and captures what it prints. Good lines give options and
 * print nothing, bad ones give status 2 with the usage on standard error, and questions give
 * status 0 with the answer on standard output.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using platform::RunOptions;

// The parsed command line with what parsing printed.
struct Parsed {
    platform::CommandLine line;
    std::string out, err;
};

// Takes its own copy of the arguments, since argv needs writable characters. The program name goes
// in before any pointer is taken, because inserting moves the strings. The closing null is part of
// argv but not of the count, as in main().
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "kana-cards");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The two texts start out empty and are filled in below, since the output is known only once
    // the parser has run.
    Parsed parsed{platform::parseOptions(static_cast<int>(args.size()), argv.data()), "", ""};
    parsed.err = ::testing::internal::GetCapturedStderr();
    parsed.out = ::testing::internal::GetCapturedStdout();
    return parsed;
}

// Puts the options into one line, so a failed comparison shows every value at once. A field left
// out here is not compared, so a new option has to be added. An unset seed reads "none", which
// keeps it apart from a seed of 0.
std::string describe(const RunOptions& o) {
    return "headless=" + std::to_string(o.headless) + " size=" + std::to_string(o.width) + "x" +
           std::to_string(o.height) + " lang=" + o.language + " data=" + o.dataDir +
           " seed=" + (o.seed ? std::to_string(*o.seed) : "none") + " script=" + o.scriptPath +
           " resources=" + o.resourceDir + " monkey=" + std::to_string(o.monkeyInputs);
}

TEST(ParseOptions, GoodCommandLines) {
    RunOptions everything;
    everything.headless = true;
    everything.width = 1080;
    everything.height = 2340;
    everything.language = "es";
    everything.dataDir = "/tmp/data";
    everything.seed = 7;
    everything.scriptPath = "-";
    everything.resourceDir = "/opt/res";
    RunOptions headless;
    headless.headless = true;
    RunOptions sized = headless;
    sized.width = 640;
    sized.height = 960;
    RunOptions largestSeed;
    // The highest value 32 bits can hold; one more is among the bad command lines.
    largestSeed.seed = 4294967295u;
    RunOptions monkey = headless;
    monkey.monkeyInputs = 5000;
    monkey.seed = 3;

    // Each expected value starts from the defaults, so an option that changed an unrelated field
    // would show. The cases also cover `--size=640x960` beside the form with a space, and options
    // in either order.
    const struct {
        std::vector<std::string> args;
        RunOptions expected;
    } cases[] = {
        {{}, RunOptions()},
        {{"--headless"}, headless},
        {{"--headless", "--size", "1080x2340", "--lang", "es", "--data-dir", "/tmp/data", "--seed", "7", "--script",
          "-", "--resources", "/opt/res"},
         everything},
        {{"--size=640x960", "--headless"}, sized},
        {{"--seed", "4294967295"}, largestSeed},
        {{"--headless", "--monkey", "5000", "--seed", "3"}, monkey},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.args);
        // Has to stop the test on failure, as the next line dereferences the options.
        ASSERT_TRUE(parsed.line.options) << ::testing::PrintToString(c.args);
        EXPECT_EQ(describe(*parsed.line.options), describe(c.expected));
        EXPECT_EQ(parsed.out + parsed.err, "");
    }
}

TEST(ParseOptions, BadCommandLinesPrintUsage) {
    // Covers unknown words, missing or malformed values, numbers just out of range, and options
    // that do not go together: `--monkey` and `--script` each need `--headless` and exclude each
    // other.
    const std::vector<std::string> cases[] = {
        {"--bogus"},
        {"--bogus", "--help"},  // the first problem answers
        {"stray"},
        {"--headless=yes"},
        {"--size"},
        {"--size", "640"},
        {"--size", "0x100"},
        {"--size", "640x-5"},
        {"--size", "640x960x2"},
        {"--size", "99999x100"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "7a"},
        {"--lang", ""},
        {"--data-dir="},
        {"--script", "play.script"},  // without --headless it would be ignored
        {"--monkey", "10"},
        {"--headless", "--monkey", "0"},
        {"--headless", "--monkey", "10", "--script", "-"},
    };
    for (const auto& args : cases) {
        const Parsed parsed = parse(args);
        EXPECT_FALSE(parsed.line.options) << ::testing::PrintToString(args);
        EXPECT_EQ(parsed.line.exitStatus, 2) << ::testing::PrintToString(args);
        EXPECT_NE(parsed.err.find("usage: kana-cards"), std::string::npos) << ::testing::PrintToString(args);
        EXPECT_EQ(parsed.out, "") << ::testing::PrintToString(args);
    }
}

TEST(ParseOptions, QuestionsAnswerOnStandardOutputAndEndTheRun) {
    // regex_match must cover the whole output, and `.` does not match a line break, so [\s\S]* is
    // used to span the lines of the usage text.
    const char* USAGE = "usage: kana-cards [\\s\\S]*--help, -h [\\s\\S]*--version [\\s\\S]*";
    const char* VERSION = "kana-cards [0-9]+\\.[0-9]+\\.[0-9]+\n";
    const struct {
        std::vector<std::string> args;
        const char* answer;
    } cases[] = {
        {{"--help"}, USAGE},
        {{"-h"}, USAGE},
        {{"--headless", "--seed", "7", "--help"}, USAGE},
        {{"--version"}, VERSION},
        {{"--version", "--bogus"}, VERSION},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_FALSE(parsed.line.options) << ::testing::PrintToString(c.args);
        // No options together with status 0 means the run is over without an error.
        EXPECT_EQ(parsed.line.exitStatus, 0) << ::testing::PrintToString(c.args);
        EXPECT_TRUE(std::regex_match(parsed.out, std::regex(c.answer))) << parsed.out;
        EXPECT_EQ(parsed.err, "") << ::testing::PrintToString(c.args);
    }
}

}  // namespace
