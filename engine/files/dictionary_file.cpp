#include "engine/files/dictionary_file.h"

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/plist.h"

namespace engine {

namespace {

// Copies beyond this many are not kept: the file is then overwritten by the next write.
constexpr int kMostSetAside = 100;

// The first name free for a set-aside copy of `path`; "" when every one is taken.
std::string setAsideName(const std::string& path) {
    const FileUtils& files = FileUtils::instance();
    const std::string first = path + ".damaged";
    if (!files.isFileExist(first)) return first;
    for (int copy = 2; copy <= kMostSetAside; ++copy) {
        const std::string name = first + "." + std::to_string(copy);
        if (!files.isFileExist(name)) return name;
    }
    return "";
}

// The dictionary in `path`, empty when there is no file; nullopt when it holds none.
std::optional<ValueMap> parsed(const std::string& path) {
    const FileUtils& files = FileUtils::instance();
    if (!files.isFileExist(path)) return ValueMap{};
    const std::optional<Value> root = plist::parse(files.getString(path));
    if (!root || root->type() != Value::Type::MAP) return std::nullopt;
    return root->asValueMap();
}

}  // namespace

std::optional<ValueMap> readDictionaryFile(const std::string& path) {
    std::optional<ValueMap> entries = parsed(path);
    if (!entries) logTagged("files", "\"%s\" is damaged; it reads as empty", path.c_str());
    return entries;
}

ValueMap dictionaryToRewrite(const std::string& path) {
    if (std::optional<ValueMap> entries = parsed(path)) return std::move(*entries);
    const std::string copy = setAsideName(path);
    if (!copy.empty() && FileUtils::instance().renameFile(path, copy))
        logTagged("files", "\"%s\" is damaged; set aside as \"%s\", starting empty", path.c_str(), copy.c_str());
    else
        logTagged("files", "\"%s\" is damaged and cannot be set aside; the next write replaces it", path.c_str());
    return {};
}

bool writeDictionaryFile(const ValueMap& entries, const std::string& path) {
    return FileUtils::instance().writeDataAtomically(path, plist::serialize(Value(entries)));
}

}  // namespace engine
