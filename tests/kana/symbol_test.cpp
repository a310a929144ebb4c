// The kana table: the shipped file against a table written out here, and the lookups' edges.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "kana/symbol.h"
#include "tests/support/engine_test.h"

namespace {

struct Kana {
    const char* romaji;
    const char* hiragana;
    const char* katakana;
};

constexpr Kana _{"", "", ""};

// Rows 1 to 27, vowel positions a, i, u, e, o; Hepburn readings.
const Kana kTable[27][5] = {
    {{"a", "あ", "ア"}, {"i", "い", "イ"}, {"u", "う", "ウ"}, {"e", "え", "エ"}, {"o", "お", "オ"}},
    {{"ka", "か", "カ"}, {"ki", "き", "キ"}, {"ku", "く", "ク"}, {"ke", "け", "ケ"}, {"ko", "こ", "コ"}},
    {{"sa", "さ", "サ"}, {"shi", "し", "シ"}, {"su", "す", "ス"}, {"se", "せ", "セ"}, {"so", "そ", "ソ"}},
    {{"ta", "た", "タ"}, {"chi", "ち", "チ"}, {"tsu", "つ", "ツ"}, {"te", "て", "テ"}, {"to", "と", "ト"}},
    {{"na", "な", "ナ"}, {"ni", "に", "ニ"}, {"nu", "ぬ", "ヌ"}, {"ne", "ね", "ネ"}, {"no", "の", "ノ"}},
    {{"ha", "は", "ハ"}, {"hi", "ひ", "ヒ"}, {"fu", "ふ", "フ"}, {"he", "へ", "ヘ"}, {"ho", "ほ", "ホ"}},
    {{"ma", "ま", "マ"}, {"mi", "み", "ミ"}, {"mu", "む", "ム"}, {"me", "め", "メ"}, {"mo", "も", "モ"}},
    {{"ya", "や", "ヤ"}, _, {"yu", "ゆ", "ユ"}, _, {"yo", "よ", "ヨ"}},
    {{"ra", "ら", "ラ"}, {"ri", "り", "リ"}, {"ru", "る", "ル"}, {"re", "れ", "レ"}, {"ro", "ろ", "ロ"}},
    {{"wa", "わ", "ワ"}, _, _, _, {"wo", "を", "ヲ"}},
    {{"n", "ん", "ン"}, _, _, _, _},
    {{"ga", "が", "ガ"}, {"gi", "ぎ", "ギ"}, {"gu", "ぐ", "グ"}, {"ge", "げ", "ゲ"}, {"go", "ご", "ゴ"}},
    {{"za", "ざ", "ザ"}, {"ji", "じ", "ジ"}, {"zu", "ず", "ズ"}, {"ze", "ぜ", "ゼ"}, {"zo", "ぞ", "ゾ"}},
    {{"da", "だ", "ダ"}, {"ji", "ぢ", "ヂ"}, {"zu", "づ", "ヅ"}, {"de", "で", "デ"}, {"do", "ど", "ド"}},
    {{"ba", "ば", "バ"}, {"bi", "び", "ビ"}, {"bu", "ぶ", "ブ"}, {"be", "べ", "ベ"}, {"bo", "ぼ", "ボ"}},
    {{"pa", "ぱ", "パ"}, {"pi", "ぴ", "ピ"}, {"pu", "ぷ", "プ"}, {"pe", "ぺ", "ペ"}, {"po", "ぽ", "ポ"}},
    {{"kya", "きゃ", "キャ"}, _, {"kyu", "きゅ", "キュ"}, _, {"kyo", "きょ", "キョ"}},
    {{"sha", "しゃ", "シャ"}, _, {"shu", "しゅ", "シュ"}, _, {"sho", "しょ", "ショ"}},
    {{"cha", "ちゃ", "チャ"}, _, {"chu", "ちゅ", "チュ"}, _, {"cho", "ちょ", "チョ"}},
    {{"nya", "にゃ", "ニャ"}, _, {"nyu", "にゅ", "ニュ"}, _, {"nyo", "にょ", "ニョ"}},
    {{"hya", "ひゃ", "ヒャ"}, _, {"hyu", "ひゅ", "ヒュ"}, _, {"hyo", "ひょ", "ヒョ"}},
    {{"mya", "みゃ", "ミャ"}, _, {"myu", "みゅ", "ミュ"}, _, {"myo", "みょ", "ミョ"}},
    {{"rya", "りゃ", "リャ"}, _, {"ryu", "りゅ", "リュ"}, _, {"ryo", "りょ", "リョ"}},
    {{"gya", "ぎゃ", "ギャ"}, _, {"gyu", "ぎゅ", "ギュ"}, _, {"gyo", "ぎょ", "ギョ"}},
    {{"ja", "じゃ", "ジャ"}, _, {"ju", "じゅ", "ジュ"}, _, {"jo", "じょ", "ジョ"}},
    {{"bya", "びゃ", "ビャ"}, _, {"byu", "びゅ", "ビュ"}, _, {"byo", "びょ", "ビョ"}},
    {{"pya", "ぴゃ", "ピャ"}, _, {"pyu", "ぴゅ", "ピュ"}, _, {"pyo", "ぴょ", "ピョ"}},
};

class SymbolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        forgetTable();
    }
    void TearDown() override {
        forgetTable();
        EngineTest::TearDown();
    }
    // The next lookup loads the table again, from the search paths in force then.
    static void forgetTable() {
        delete Symbol::pInstance_;
        Symbol::pInstance_ = nullptr;
    }
    // A folder searched before the build's resources, holding a table of our own.
    void useTable(const std::string& content) {
        const std::string dir = dataDir_ + "/assets";
        std::filesystem::create_directories(dir + "/Juego");
        std::ofstream(dir + "/Juego/SymbolList.plist") << content;
        std::vector<std::string> paths = engine::FileUtils::instance().searchPaths();
        paths.insert(paths.begin(), dir);
        engine::FileUtils::instance().setSearchPaths(paths);
    }
};

TEST_F(SymbolTest, TheShippedTableHoldsEveryKanaOfTheLevels) {
    for (int row = 1; row <= 27; ++row) {
        for (int vowel = 0; vowel < 5; ++vowel) {
            SCOPED_TRACE(testing::Message() << "row " << row << " vowel " << vowel);
            const Kana& kana = kTable[row - 1][vowel];
            EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, row, vowel), kana.romaji);
            EXPECT_EQ(Symbol::getSymbol(TS_HIRAGANA, row, vowel), kana.hiragana);
            EXPECT_EQ(Symbol::getSymbol(TS_KATAKANA, row, vowel), kana.katakana);
        }
    }
}

TEST_F(SymbolTest, TheTableIsReadOnceAndKeptForTheProcess) {
    EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, 1, 0), "a");
    const Symbol* loaded = Symbol::pInstance_;
    // Taking the assets away shows that the second lookup reads no file.
    engine::FileUtils::instance().setSearchPaths({});
    EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, 1, 0), "a");
    EXPECT_EQ(Symbol::getSymbol(TS_KATAKANA, 27, 4), "ピョ");
    EXPECT_EQ(Symbol::pInstance_, loaded);
}

TEST_F(SymbolTest, AnUnknownKindOrPositionGivesAnEmptyText) {
    EXPECT_EQ(Symbol::getSymbol(3, 1, 0), "");
    EXPECT_EQ(Symbol::getSymbol(-1, 1, 0), "");
    EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, 0, 0), "");
    EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, 28, 0), "");
    EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, 1, 5), "");
}

TEST_F(SymbolTest, AMissingTableIsReportedOnceAndReadsEmpty) {
    engine::FileUtils::instance().setSearchPaths({dataDir_});
    engine::LogCapture log;
    EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, 1, 0), "");
    EXPECT_EQ(Symbol::getSymbol(TS_HIRAGANA, 2, 1), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SymbolTest, ATableThatLacksRowsIsReportedOnceAndTheGapsReadEmpty) {
    useTable(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>fila01</key><dict><key>vocal0</key><dict><key>Romaji</key><string>a</string>
<key>Hiragana</key><string>あ</string><key>Katakana</key><string>ア</string></dict></dict>
</dict></plist>)");
    engine::LogCapture log;
    EXPECT_EQ(Symbol::getSymbol(TS_HIRAGANA, 1, 0), "あ");
    EXPECT_EQ(Symbol::getSymbol(TS_HIRAGANA, 1, 1), "");
    EXPECT_EQ(Symbol::getSymbol(TS_HIRAGANA, 2, 0), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

// The list starts reading the table as it opens; its first lookup takes what was read, unless
// the search paths changed meanwhile and the lookup would read another file.
TEST_F(SymbolTest, ATableReadAheadIsTakenOnlyWhenItIsTheFileTheLookupWouldRead) {
    const std::string ownTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>fila01</key><dict><key>vocal0</key><dict><key>Romaji</key><string>own</string></dict></dict>
</dict></plist>)";
    const std::vector<std::string> shipped = engine::FileUtils::instance().searchPaths();
    const struct {
        const char* name;
        bool ownBeforeReadAhead, ownAfterReadAhead;
        const char* reading;
    } cases[] = {
        {"the shipped table", false, false, "a"},
        {"a table of our own", true, false, "own"},
        {"our own table put first after the shipped one was read ahead", false, true, "own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetTable();
        engine::FileUtils::instance().setSearchPaths(shipped);
        engine::LogCapture log;  // our own table lacks rows
        if (c.ownBeforeReadAhead) useTable(ownTable);
        Symbol::preload();
        if (c.ownAfterReadAhead) useTable(ownTable);
        EXPECT_EQ(Symbol::getSymbol(TS_ROMAJI, 1, 0), c.reading);
    }
}

}  // namespace
