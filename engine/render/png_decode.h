#pragma once
// The PNGs the game ships, decoded in half of stb_image's time or less: 8-bit grey, grey and
// alpha, RGB, RGBA or palette pixels, not interlaced, inflated by libdeflate and unfiltered a row
// at a time into RGBA. The pixels are the bytes stb_image gives for the same file. Anything else
// (other bit depths, interlacing, a colour key, Apple's variant, damage it sees) is left to
// stb_image, which decodes it or says what is wrong, as it always did.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/pixel_buffer.h"

namespace engine {

struct PngPixels {
    int width = 0, height = 0;
    // As stb_image counts them: the file's own, 3 for a palette, 4 for one with alpha.
    int channels = 0;
    PixelBuffer rgba;  // straight alpha
};

// Nullopt for a file left to stb_image.
std::optional<PngPixels> decodePlainPng(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
