#pragma once
// Property-list dictionaries kept in the writable directory (the store, state files, score
// tables, the kana memory): read whole, extended and written back whole.
#include <optional>
#include <string>

#include "engine/base/value.h"

namespace engine {

// An absent file is an empty dictionary; nullopt (with one log line) when the file exists but
// holds no dictionary.
std::optional<ValueMap> readDictionaryFile(const std::string& path);

// The dictionary to extend and write back to `path`. A damaged file is first set aside as
// "<path>.damaged" (".damaged.2", ".damaged.3", ... when earlier copies are there), so that
// writing the new dictionary destroys neither what it held nor an earlier damaged copy.
ValueMap dictionaryToRewrite(const std::string& path);

// Written atomically (temporary file, fsync, rename): a kill leaves the old or the new file.
// False on failure.
bool writeDictionaryFile(const ValueMap& entries, const std::string& path);

}  // namespace engine
