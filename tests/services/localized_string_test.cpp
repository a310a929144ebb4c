// The localization files' line format, edge by edge, and the choice of file by language.
#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "services/localized_string.h"
#include "tests/support/engine_test.h"

namespace {

// Writes small language files into a folder of the test's own and compares what LocalizedString
// returns for them. The fixture puts that folder at the front of the search path, so its files are
// found before the build's, and write() replaces one language's file at a time. With no
// application object the English file is expected whatever the override says, so the format tests
// write only "en", while the language test creates a TestApplication to make the override count.
// TearDown clears the override because it outlives the fixture.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class LocalizedStringTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base class goes first: it starts the engine and fills dataDir_, from which assets_
        // is built.
        EngineTest::SetUp();
        assets_ = dataDir_ + "/assets";
        std::filesystem::create_directories(assets_ + "/Localizacion");
        std::vector<std::string> paths = engine::FileUtils::instance().searchPaths();
        // At the front, Localized_en from this folder hides the build's file of the same name. At
        // the end of the list the build's file would be read instead.
        paths.insert(paths.begin(), assets_);
        engine::FileUtils::instance().setSearchPaths(paths);
    }
    void TearDown() override {
        engine::Application::setLanguageOverride("");
        EngineTest::TearDown();
    }
    void write(const std::string& language, const std::string& content) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // next lookup. Binary mode keeps the CR LF and NUL cases byte for byte.
        std::ofstream(assets_ + "/Localizacion/Localized_" + language, std::ios::binary) << content;
    }

    std::string assets_;
};

struct LineCase {
    const char* what;
    // A std::string, not a char pointer, because one case holds a NUL byte in the middle.
    std::string file;
    const char* key;
    std::string expected;
};

TEST_F(LocalizedStringTest, EveryLineFormatEdge) {
    // An expected text equal to the key means that the lookup found nothing or an empty value. One
    // character before the = is dropped whatever it is: in `Nivel= Level` that is the l, so the
    // line answers to Nive, while in `"Nivel"= "Level";` it is only the closing quote.
    const LineCase cases[] = {
        {"quoted key and value", "\"Nivel\" = \"Level\";\n", "Nivel", "Level"},
        {"no quotes", "Nivel = Level\n", "Nivel", "Level"},
        {"no blank before =: the last letter goes", "Nivel= Level\n", "Nivel", "Nivel"},
        {"no blank before =: the shorter key", "Nivel= Level\n", "Nive", "Level"},
        {"no blank before a quoted key: the quote goes", "\"Nivel\"= \"Level\";\n", "Nivel", "Level"},
        {"blanks and tabs around", "\t\"Tab\"  \t=\t \"v\" \t\n", "Tab", "v"},
        {"backslash n is a newline", "\"Two\" = \"one\\ntwo\";\n", "Two", "one\ntwo"},
        {"other escapes stay", "\"Esc\" = \"a\\tb\\\\c\";\n", "Esc", "a\\tb\\\\c"},
        {"several semicolons", "\"Semi\" = \"value\";;;\n", "Semi", "value"},
        {"every trailing quote, even escaped", "\"Q\" = \"say \\\"hi\\\"\";\n", "Q", "say \\\"hi\\"},
        {"comment opener on the line", "\"Nivel\" = \"Level\"; /* remark */\n", "Nivel", "Nivel"},
        {"comment closer on the line", "\"Nivel\" = \"Level\"; */\n", "Nivel", "Nivel"},
        {"lines inside a comment are read", "/*\n\"Inside\" = \"read\";\n*/\n", "Inside", "read"},
        {"slashes are part of the key", "//Slash = x\n", "Slash", "Slash"},
        {"slashes match themselves", "//Slash = x\n", "//Slash", "x"},
        {"a line without = is skipped", "Nivel Level\n\"Nivel\" = \"Level\";\n", "Nivel", "Level"},
        {"the first of two lines wins", "\"K\" = \"first\";\n\"K\" = \"second\";\n", "K", "first"},
        {"an empty value gives the key", "\"Empty\" = \"\";\n", "Empty", "Empty"},
        {"an empty first value still decides", "\"E\" = \"\";\n\"E\" = \"later\";\n", "E", "E"},
        {"keys are case-sensitive", "\"nivel\" = \"x\";\n", "Nivel", "Nivel"},
        {"= first: the whole line is the key", "= x\n", "= x", "x"},
        {"CR LF leaves the CR and the tail", "\"Nivel\" = \"Level\";\r\n", "Nivel", "Level\";\r"},
        {"text ends at a NUL byte", std::string("\"A\" = \"1\";\n") + '\0' + "\"B\" = \"2\";\n", "B", "B"},
        {"no final newline", "\"Last\" = \"line\";", "Last", "line"},
        {"a key with a newline never matches", "\"Privacy\\nPolicy\" = \"x\";\n", "Privacy\nPolicy",
         "Privacy\nPolicy"},
        {"a missing key is its own text", "\"Nivel\" = \"Level\";\n", "More Games", "More Games"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so the next lookup has to read it afresh. A text
        // kept from the case before would fail here.
        write("en", c.file);
        EXPECT_EQ(LocalizedString(c.key), c.expected);
    }
}

TEST_F(LocalizedStringTest, AMissingFileLeavesEveryKeyAsItsOwnText) {
    // This replaces the whole list, so the build's English file can't step in, and the test's own
    // folder has no file because write() is not called.
    engine::FileUtils::instance().setSearchPaths({assets_});
    engine::LogCapture log;
    EXPECT_EQ(LocalizedString("Nivel"), "Nivel");
    EXPECT_EQ(LocalizedString("Ayuda"), "Ayuda");
    EXPECT_EQ(log.lines().size(), 1u) << "reported once, not per lookup";
}

TEST_F(LocalizedStringTest, EachShippedLanguageReadsItsOwnFileAndOthersTheEnglishOne) {
    const struct {
        const char* language;
        const char* level;
    } files[] = {{"en", "Level"}, {"es", "Nivel"}, {"fr", "Niveau"}, {"de", "Stufe"}, {"pt", "Nível"}, {"it", "Livello"}};
    for (const auto& file : files) write(file.language, std::string("\"Nivel\" = \"") + file.level + "\";\n");
    engine::Application::setLanguageOverride("es");
    // The override is already "es" here, yet English is expected because no application exists
    // until the next line.
    EXPECT_EQ(LocalizedString("Nivel"), "Level") << "no application: English";
    TestApplication app;
    for (const auto& file : files) {
        engine::Application::setLanguageOverride(file.language);
        EXPECT_EQ(LocalizedString("Nivel"), file.level) << file.language;
    }
    // No file was written for these languages. The loop above ended on Italian, so Level can't be
    // left over from the last lookup.
    for (const char* language : {"ja", "nl", "zh"}) {
        engine::Application::setLanguageOverride(language);
        EXPECT_EQ(LocalizedString("Nivel"), "Level") << language;
    }
}

}  // namespace
