#pragma once
// Property-list dictionaries that the game keeps in its writable directory (state files and
// score tables): read whole, extended and written back whole.
#include <optional>
#include <string>

#include "engine/base/value.h"

// An absent file is an empty dictionary; nullopt (with one log line) when the file exists but
// holds no dictionary.
std::optional<engine::ValueMap> readDictionaryFile(const std::string& path);

// The dictionary to extend and write back to `path`. A damaged file is first set aside as
// "<path>.damaged", so that writing the new dictionary does not destroy what it held.
engine::ValueMap dictionaryToRewrite(const std::string& path);

// Whether `name` names a file of the writable directory itself, never a path out of it.
bool isPlainFileName(const std::string& name);
