/*
 * Stores text values by state and key, one property list per state. Nothing is cached: a read
 * parses the file again, and a write loads the whole dictionary, changes one entry and writes
 * everything back. The difference between an absent and a damaged file matters to writeState,
 * which sets the damaged one aside; readState answers "-1" for both.
 */
#include "app/state_files.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/plist.h"

namespace {

// A stored value of "-1" cannot be told from a missing one.
constexpr const char* kMissing = "-1";

// A state name is a file name in the writable directory, never a path out of it.
bool isPlainName(const std::string& state) {
    // "level.1" passes, while "", "..", and "a/b" are refused.
    return !state.empty() && state.find('/') == std::string::npos && state != "." && state != "..";
}

std::string statePath(const std::string& state) {
    // No separator is added, so the writable path must already end with one.
    return engine::FileUtils::instance().getWritablePath() + state + ".plist";
}

// An absent file is an empty state; nullopt when the file exists but holds no dictionary.
std::optional<engine::ValueMap> readStateFile(const std::string& path) {
    const engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(path)) return engine::ValueMap{};
    const std::optional<engine::Value> root = engine::plist::parse(files.getString(path));
    // Text that does not parse and a valid list whose root is, say, an array are treated alike.
    if (!root || root->type() != engine::Value::Type::MAP) {
        engine::log("state file \"%s\" is damaged; it reads as empty", path.c_str());
        return std::nullopt;
    }
    return root->asValueMap();
}

}  // namespace

void writeState(std::string state, std::string key, std::string value) {
    if (!isPlainName(state)) {
        engine::log("writeState: \"%s\" is not a state name", state.c_str());
        return;
    }
    const std::string path = statePath(state);
    std::optional<engine::ValueMap> entries = readStateFile(path);
    if (!entries) {
        // Kept for inspection instead of being overwritten.
        if (engine::FileUtils::instance().renameFile(path, path + ".damaged"))
            engine::log("writeState: the damaged file is kept as \"%s.damaged\"", path.c_str());
        // Starts from an empty dictionary, so the new file will hold just the key being written.
        entries.emplace();
    }
    (*entries)[key] = engine::Value(std::move(value));
    // The caller gets no result: a failed write shows only in the log.
    if (!engine::FileUtils::instance().writeValueMapToFile(*entries, path))
        engine::log("writeState: \"%s\" kept its old content", path.c_str());
}

std::string readState(std::string state, std::string key) {
    if (!isPlainName(state)) return kMissing;
    const std::optional<engine::ValueMap> entries = readStateFile(statePath(state));
    if (!entries) return kMissing;
    const auto entry = entries->find(key);
    return entry == entries->end() ? kMissing : entry->second.asString();
}
