#pragma once
// stb_image believes a PNG's header: before it inflates a byte it asks for the whole image's
// memory, so a few bytes that claim 30000 × 30000 pixels cost gigabytes. Before a PNG reaches
// it, this check walks the chunks and refuses a header whose pixels are too many, or more than
// the file's compressed data could ever inflate to.
#include <cstdint>
#include <vector>

namespace engine {

// Null when the bytes are safe to hand to stb_image, else what is wrong with them.
const char* checkPng(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
