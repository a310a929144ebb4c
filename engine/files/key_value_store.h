#pragma once
// The persistent key-value store (progress, settings). Every set reaches the disk at once
// through a temporary file, fsync and rename, so a kill at any moment leaves either the old
// or the new file. A damaged file is set aside (see dictionary_file.h) and the store starts
// from defaults, with a log line.
#include <map>
#include <string>

#include "engine/base/value.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& instance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    // Several keys in one durable write: a kill leaves all of them set or none.
    void setIntegers(const std::map<std::string, int>& values);

    // Every stored key and its value as text, sorted by key.
    std::map<std::string, std::string> entries();

    // The file lives in the writable directory as "store.plist".
    std::string filePath() const;
    // Forget what is in memory; the next access reads the file again (tests, data-dir switch).
    void reset();

private:
    void load();
    void save();
    bool loaded_ = false;
    ValueMap values_;
};

}  // namespace engine
