#include "base/state_files.h"

#include "base/dictionary_file.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace {

constexpr const char* kMissing = "-1";

std::string statePath(const std::string& state) {
    return engine::FileUtils::instance().getWritablePath() + state + ".plist";
}

}  // namespace

void writeState(std::string state, std::string key, std::string value) {
    if (!isPlainFileName(state)) {
        engine::log("writeState: \"%s\" is not a state name", state.c_str());
        return;
    }
    const std::string path = statePath(state);
    engine::ValueMap entries = dictionaryToRewrite(path);
    entries[key] = engine::Value(std::move(value));
    if (!engine::FileUtils::instance().writeValueMapToFile(entries, path))
        engine::log("writeState: \"%s\" kept its old content", path.c_str());
}

std::string readState(std::string state, std::string key) {
    if (!isPlainFileName(state)) return kMissing;
    const std::optional<engine::ValueMap> entries = readDictionaryFile(statePath(state));
    if (!entries) return kMissing;
    const auto entry = entries->find(key);
    return entry == entries->end() ? kMissing : entry->second.asString();
}
