/*
 * Keeps state values on top of the engine's dictionary files: a write changes one key in the full
 * dictionary and stores it again, so the other keys of the state survive.
 */
#include "base/state_files.h"

#include "engine/base/log.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"

namespace {

constexpr const char* kMissing = "-1";

std::string statePath(const std::string& state) {
    return engine::FileUtils::instance().getWritablePath() + state + ".plist";
}

}  // namespace

void writeState(std::string state, std::string key, std::string value) {
    if (!engine::isPlainFileName(state)) {
        engine::log("writeState: \"%s\" is not a state name", state.c_str());
        return;
    }
    const std::string path = statePath(state);
    // The dictionary must be fetched before the write below, since that replaces the content at
    // the same path.
    engine::ValueMap entries = engine::dictionaryToRewrite(path);
    entries[key] = engine::Value(std::move(value));
    if (!engine::writeDictionaryFile(entries, path))
        engine::log("writeState: \"%s\" kept its old content", path.c_str());
}

std::string readState(std::string state, std::string key) {
    if (!engine::isPlainFileName(state)) return kMissing;
    const std::optional<engine::ValueMap> entries = engine::readDictionaryFile(statePath(state));
    // An unreadable file, a refused name and an absent key all give the same answer, so callers
    // need a single check.
    if (!entries) return kMissing;
    const auto entry = entries->find(key);
    return entry == entries->end() ? kMissing : entry->second.asString();
}
