#pragma once
// What every fuzz target shares: a scratch folder of its own that is both the asset search
// path and the writable directory, and a way to put the input there as a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The scratch folder, made (and the engine pointed at it) on first use; ends with '/'.
const std::string& scratch();
// Writes the input as `name` in the scratch folder; returns the full path.
std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> bytes(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
