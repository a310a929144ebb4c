#pragma once
// XML property lists (dict, array, string, integer, real, true, false) <-> Value trees.
#include <optional>
#include <string>

#include "engine/base/value.h"

namespace engine::plist {

// nullopt when the text is not a well-formed property list.
std::optional<Value> parse(const std::string& xml);
std::string serialize(const Value& root);

}  // namespace engine::plist
