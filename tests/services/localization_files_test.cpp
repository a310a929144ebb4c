// The shipped localization files against the code: every key the game's sources ask for has a
// text in every language, and texts with a number keep the number's place.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/app/application.h"
#include "services/localized_string.h"
#include "tests/support/engine_test.h"

namespace {

class QuietApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct AskedKeys {
    std::set<std::string> plain, numbered;  // numbered: asked with a number to put in
};

// The string literals inside every Localized...( ) call of the game's sources, and the store
// keys the more-games table lists.
AskedKeys keysInSources() {
    const std::regex call(R"re(Localized(String|WithNumber)\(([^;]*?)\)[;,\s)])re");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    const std::regex storeKey(R"re("(ProductosURL\d+a)")re");
    AskedKeys keys;
    for (const char* folder : {"app", "kana", "modes", "scoring", "services", "ui"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(KANA_SOURCE_DIR) + "/" + folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string source = readText(entry.path());
            for (std::sregex_iterator c(source.begin(), source.end(), call), end; c != end; ++c) {
                const std::string arguments = (*c)[2];
                for (std::sregex_iterator l(arguments.begin(), arguments.end(), literal); l != end; ++l)
                    ((*c)[1] == "WithNumber" ? keys.numbered : keys.plain).insert((*l)[1]);
            }
            for (std::sregex_iterator s(source.begin(), source.end(), storeKey), end; s != end; ++s)
                keys.plain.insert((*s)[1]);
        }
    }
    return keys;
}

class LocalizationFilesTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        engine::Application::setLanguageOverride("");
        EngineTest::TearDown();
    }
};

TEST_F(LocalizationFilesTest, EveryAskedKeyHasATextInEveryLanguage) {
    const AskedKeys keys = keysInSources();
    ASSERT_GT(keys.plain.size(), 30u) << "the sources' calls were not found";
    ASSERT_FALSE(keys.numbered.empty());
    // Keys asked through a variable are not in the calls: every key of the English file counts too.
    const std::string english = readText(std::string(KANA_TEST_RESOURCES) + "/Localizacion/Localized_en");
    const std::regex line(R"re(\n"([^"]+)" = )re");
    AskedKeys all = keys;
    for (std::sregex_iterator k(english.begin(), english.end(), line), end; k != end; ++k) all.plain.insert((*k)[1]);
    QuietApplication app;
    for (const char* language : {"en", "es", "fr", "de", "pt", "it"}) {
        const std::string file = readText(std::string(KANA_TEST_RESOURCES) + "/Localizacion/Localized_" + language);
        ASSERT_FALSE(file.empty()) << language;
        engine::Application::setLanguageOverride(language);
        for (const std::set<std::string>* asked : {&all.plain, &all.numbered}) {
            for (const std::string& key : *asked) {
                const bool listed = file.find("\n\"" + key + "\" = \"") != std::string::npos;
                EXPECT_TRUE(listed && !LocalizedString(key.c_str()).empty()) << language << ": no text for " << key;
            }
        }
        for (const std::string& key : keys.numbered)
            EXPECT_NE(LocalizedString(key.c_str()).find("%d"), std::string::npos) << language << ": " << key;
    }
}

}  // namespace
