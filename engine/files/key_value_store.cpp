/*
 * Serves settings from one map in memory, mirrored in a dictionary file. Reading or setting a key
 * first goes through load(), which reads the file once; setters then change the map and save()
 * writes all of it.
 */
#include "engine/files/key_value_store.h"

#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"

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

void KeyValueStore::setIntegerForKey(const std::string& key, int value) { setIntegers({{key, value}}); }

void KeyValueStore::setIntegers(const std::map<std::string, int>& values) {
    // Must come first: save() writes the whole map, so setting a key before the file was read
    // would drop the others.
    load();
    for (const auto& [key, value] : values) values_[key] = Value(value);
    save();
}

std::map<std::string, std::string> KeyValueStore::entries() {
    load();
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : values_) texts[key] = value.asString();
    return texts;
}

// Needed after the writable directory changes: filePath() is worked out on each call, so the next
// save() would otherwise write the old directory's values into the new one.
void KeyValueStore::reset() {
    loaded_ = false;
    values_.clear();
}

void KeyValueStore::load() {
    if (loaded_) return;
    loaded_ = true;
    values_ = dictionaryToRewrite(filePath());
}

void KeyValueStore::save() { writeDictionaryFile(values_, filePath()); }

}  // namespace engine
