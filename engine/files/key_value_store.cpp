#include "engine/files/key_value_store.h"

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/plist.h"

namespace engine {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

std::string KeyValueStore::filePath() const { return FileUtils::instance().getWritablePath() + "store.plist"; }

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    load();
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asBool();
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    load();
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asInt();
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    load();
    values_[key] = Value(value);
    save();
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    load();
    values_[key] = Value(value);
    save();
}

// Every set has already reached the disk.
void KeyValueStore::flush() {}

std::map<std::string, std::string> KeyValueStore::entries() {
    load();
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : values_) texts[key] = value.asString();
    return texts;
}

void KeyValueStore::reset() {
    loaded_ = false;
    values_.clear();
}

void KeyValueStore::load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    FileUtils& files = FileUtils::instance();
    const std::string path = filePath();
    if (!files.isFileExist(path)) return;  // first run
    const std::optional<Value> root = plist::parse(files.getString(path));
    if (root && root->type() == Value::Type::MAP) {
        values_ = root->asValueMap();
        return;
    }
    // Kept for a closer look rather than overwritten by the next set.
    const std::string damaged = path + ".damaged";
    if (files.renameFile(path, damaged))
        logTagged("store", "\"%s\" is damaged; set aside as \"%s\", starting from defaults", path.c_str(),
                  damaged.c_str());
    else
        logTagged("store", "\"%s\" is damaged; starting from defaults", path.c_str());
}

void KeyValueStore::save() { FileUtils::instance().writeValueMapToFile(values_, filePath()); }

}  // namespace engine
