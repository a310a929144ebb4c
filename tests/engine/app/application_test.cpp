/*
 * Checks the application object's lifetime, how it finds the language, and which addresses it
 * hands to the system. Language tests set the environment variables and then ask an idle
 * application. Address tests first put a recording function in place of the opener, to see what
 * would be passed on. The last tests use the real opener with a PATH they control, so no browser
 * is started. The override and the opener outlive the application object, so the tests that set
 * them put them back.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

// The smallest application that can be created. No test runs its main loop; they call its methods
// directly.
class IdleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(Application, IsTheCurrentInstanceWhileItLives) {
    {
        IdleApplication app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
    }
    // Leaving the inner scope destroys the application, which must withdraw itself so that no
    // dangling pointer stays behind.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(Application, LanguageComesFromTheEnvironment) {
    using Env = std::optional<std::string>;
    // LC_ALL is asked first, then LC_MESSAGES, then LANG. The code is the part before "_", "." or
    // "@", in lower case, so "ES" gives "es"; "C" and "POSIX" name no language and give "en".
    const struct {
        Env lcAll, lcMessages, lang;
        const char* expected;
    } cases[] = {
        {"es_ES.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "es"},
        {Env(), "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
        {"", "", "de_DE.UTF-8", "de"},  // empty values are skipped
        {Env(), Env(), "ja_JP", "ja"},
        {Env(), Env(), "ES", "es"},
        {Env(), Env(), "pt@euro", "pt"},
        {Env(), Env(), "C", "en"},
        {Env(), Env(), "C.UTF-8", "en"},
        {Env(), Env(), "POSIX", "en"},
        {"C", Env(), "es_ES.UTF-8", "en"},  // the first one set decides
        {Env(), Env(), Env(), "en"},
    };
    IdleApplication app;
    for (const auto& c : cases) {
        testing_support::ScopedEnv env;
        // All three variables are set in every round, including those without a value, so neither
        // the previous case nor the machine's own locale has a say.
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        EXPECT_EQ(app.getCurrentLanguageCode(), c.expected)
            << c.lcAll.value_or("-") << " " << c.lcMessages.value_or("-") << " " << c.lang.value_or("-");
    }
}

TEST(Application, LanguageOverrideWins) {
    testing_support::ScopedEnv env;
    env.set("LC_ALL", std::string("en_GB.UTF-8"));
    IdleApplication app;
    engine::Application::setLanguageOverride("es");
    EXPECT_EQ(app.getCurrentLanguageCode(), "es");
    // An empty override hands the choice back to the environment. It also keeps "es" from reaching
    // the tests that follow.
    engine::Application::setLanguageOverride("");
    EXPECT_EQ(app.getCurrentLanguageCode(), "en");
}

// Lives outside the test because recordURL is a plain function and has no captures to write
// through.
std::vector<std::string> opened;
bool recordURL(const std::string& url) {
    opened.push_back(url);
    return true;
}

TEST(Application, OnlyWebAndMailAddressesAreOpened) {
    // The scheme is matched without regard to case, web addresses need "//" and something after
    // it, mailto needs an address, and a line break rules an address out.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/app?id=1&x=2", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"http:/example.com", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
        {"https://example.com/\nsecond line", false},
    };
    engine::setUrlOpener(&recordURL);
    IdleApplication app;
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(app.openURL(c.url), c.opens) << c.url;
        // An accepted address reaches the opener once and unchanged; a refused one does not reach
        // it at all.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    // Null brings back the real opener, which the SystemOpenerTest cases depend on.
    engine::setUrlOpener(nullptr);
}

// The real opener with a stand-in "xdg-open" first on PATH that records its arguments.
class SystemOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kana-opener-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        record_ = dir_ / "arguments";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void installFakeOpener() {
        const fs::path script = dir_ / "xdg-open";
        // Writes the number of arguments and then each one on its own line. The text goes to a
        // ".part" file that is renamed when complete, so waitForRecord cannot read half a record.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << record_.string() << ".part'\n"
                              << "mv '" << record_.string() << ".part' '" << record_.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }

    // The opener runs as a process of its own and may finish after openURL returns, so this polls
    // for up to 5 s. If no record appears, the result is an empty string.
    std::string waitForRecord() const {
        for (int i = 0; i < 500 && !fs::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_, record_;
};

TEST_F(SystemOpenerTest, TheURLIsOneArgumentAndNeverReachesAShell) {
    installFakeOpener();
    testing_support::ScopedEnv env;
    env.set("PATH", dir_.string() + ":/usr/bin:/bin");
    // Holds a space, a semicolon, quotes, $() and backticks. If a shell read it, the address would
    // be split and touch would create the file "injected".
    const std::string url = "https://example.com/a b;touch " + (dir_ / "injected").string() + "&q=$(id)'\"`x`";
    IdleApplication app;
    EXPECT_TRUE(app.openURL(url));
    EXPECT_EQ(waitForRecord(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "injected"));
}

TEST_F(SystemOpenerTest, AMissingOpenerIsReported) {
    testing_support::ScopedEnv env;
    env.set("PATH", dir_.string());  // holds no xdg-open
    IdleApplication app;
    // The failure to start the program must be known before openURL returns, or it could not
    // answer false.
    EXPECT_FALSE(app.openURL("https://example.com"));
}

}  // namespace
