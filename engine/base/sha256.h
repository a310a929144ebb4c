#pragma once
// SHA-256 of a byte string, as 64 lowercase hex digits (what CMake's file(SHA256) writes).
#include <cstdint>
#include <vector>
#include <string>

namespace engine {

std::string sha256Hex(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
