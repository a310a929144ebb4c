#pragma once
// Definition files (atlases, particle definitions) name their image relative to themselves.
#include <string>

namespace engine {

inline std::string pathBeside(const std::string& definitionFile, const std::string& name) {
    const std::size_t slash = definitionFile.find_last_of('/');
    return slash == std::string::npos ? name : definitionFile.substr(0, slash + 1) + name;
}

}  // namespace engine
