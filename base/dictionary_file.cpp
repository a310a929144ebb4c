/*
 * Reads whole dictionaries and prepares them for rewriting. dictionaryToRewrite relies on the
 * nullopt of readDictionaryFile to tell a damaged file, which it renames, from an absent one,
 * which needs no rescue.
 */
#include "base/dictionary_file.h"

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/plist.h"

std::optional<engine::ValueMap> readDictionaryFile(const std::string& path) {
    const engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(path)) return engine::ValueMap{};
    const std::optional<engine::Value> root = engine::plist::parse(files.getString(path));
    if (!root || root->type() != engine::Value::Type::MAP) {
        engine::log("\"%s\" is damaged; it reads as empty", path.c_str());
        return std::nullopt;
    }
    return root->asValueMap();
}

engine::ValueMap dictionaryToRewrite(const std::string& path) {
    if (std::optional<engine::ValueMap> entries = readDictionaryFile(path)) return std::move(*entries);
    if (engine::FileUtils::instance().renameFile(path, path + ".damaged"))
        engine::log("the damaged file is kept as \"%s.damaged\"", path.c_str());
    return {};
}

bool isPlainFileName(const std::string& name) {
    // A std::string may contain a zero byte, but C file calls stop at it: "a\0b" would open "a",
    // so such names are refused.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
           name != "." && name != "..";
}
