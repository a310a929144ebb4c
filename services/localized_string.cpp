/*
 * Finds a text by reading the language file and scanning it line by line until a key matches. No
 * text is cached, so each lookup reads the file again and takes longer the further down the key
 * stands. Lines pass a filter first, then are split at the first "=" and stripped of blanks,
 * quotes and semicolons.
 */
#include "services/localized_string.h"

#include <set>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace {

// The device language's file among those the game ships; English for any other language.
std::string fileForLanguage() {
    static const std::set<std::string> shipped = {"es", "fr", "de", "pt", "it"};
    const engine::Application* app = engine::Application::getInstance();
    // Without an application the code is empty, which is not in the set and so selects English.
    // "pt" gives "Localizacion/Localized_pt".
    const std::string code = app ? app->getCurrentLanguageCode() : "";
    return "Localizacion/Localized_" + (shipped.count(code) ? code : std::string("en"));
}

// The file's text up to its end or its first NUL byte; "" (reported once) when it is missing or empty.
std::string readFile(const std::string& name) {
    const std::vector<std::uint8_t> bytes = engine::FileUtils::instance().getData(name);
    if (bytes.empty()) {
        static std::set<std::string> reported;
        if (reported.insert(name).second)
            engine::log("LocalizedString: \"%s\" is missing or empty; keys stand for themselves", name.c_str());
    }
    std::string text(bytes.begin(), bytes.end());
    // Without a NUL, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

bool isSkipped(const std::string& line) {
    if (line.empty()) return true;
    // A comment marker anywhere drops the whole line, even with a pair beside it, so no key or
    // value may contain one.
    if (line.size() >= 2 && (line.find("/*") != std::string::npos || line.find("*/") != std::string::npos))
        return true;
    return line.find('=') == std::string::npos;
}

std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string stripLeading(const std::string& text, char c) {
    const std::size_t first = text.find_first_not_of(c);
    return first == std::string::npos ? "" : text.substr(first);
}

std::string stripTrailing(std::string text, char c) {
    const std::size_t last = text.find_last_not_of(c);
    return last == std::string::npos ? "" : text.erase(last + 1);
}

std::string unescapeNewlines(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

struct Entry {
    std::string key, value;
};

// "key = value": the character right before "=" is the format's blank and is dropped.
Entry parseLine(const std::string& line) {
    const std::size_t equals = line.find('=');
    // In "play" = "Jugar"; the cut removes the blank. Without a blank it removes the closing
    // quote, which would be stripped anyway, but an unquoted play=x would yield the key pla.
    const std::string keyPart = equals == 0 ? line : line.substr(0, equals - 1);
    std::string key = trimBlanks(keyPart);
    key = stripTrailing(stripLeading(key, '"'), '"');
    std::string value = trimBlanks(line.substr(equals + 1));
    // The semicolon must go before the closing quote, which it hides: "Jugar"; becomes Jugar";
    // then Jugar" and finally Jugar. A semicolon inside the quotes survives.
    value = stripTrailing(stripTrailing(stripLeading(value, '"'), ';'), '"');
    return {key, unescapeNewlines(value)};
}

}  // namespace

std::string LocalizedString(const char* key) {
    const std::string wanted = key ? key : "";
    const std::string text = readFile(fileForLanguage());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // For a last line without a newline this steps past the end of the text, which ends the
        // loop.
        start = end + 1;
        if (isSkipped(line)) continue;
        const Entry entry = parseLine(line);
        // The first line with the key decides, even when its value is empty.
        if (entry.key == wanted) return entry.value.empty() ? wanted : entry.value;
    }
    return wanted;
}
