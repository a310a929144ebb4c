#pragma once
// A PNG's chunks one after another, each read only where the file holds it: the check run before
// decoding and the native builds' decoder both walk a file this way. The CRCs are not checked.
// Each chunk says whether it is whole, CRC included; a reader that, like stb_image, takes a last
// chunk without its CRC still gets that chunk's type and data.
#include <cstdint>
#include <vector>

namespace engine {

// A big-endian 32-bit number, as PNG writes them.
std::uint32_t pngU32(const std::uint8_t* at);

struct PngChunk {
    enum class Fit {
        WHOLE,      // its CRC is in the file
        CUT_SHORT,  // fewer bytes were left than an empty chunk takes, CRC included
        TOO_LONG,   // its data and CRC run past the file's end, or its length past the longest PNG allows
    };
    // Null where its length, type or data is not all in the file; the walk stops there.
    const std::uint8_t* type = nullptr;  // four letters
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    Fit fit = Fit::WHOLE;

    // For a chunk with its type.
    bool is(const char* name) const;
};

class PngChunks {
public:
    // Walks `bytes`, which must stay as they are while this walk lives.
    explicit PngChunks(const std::vector<std::uint8_t>& bytes);

    // Whether the bytes begin with PNG's signature; the chunks follow it.
    bool hasSignature() const;
    // The chunk from here on; the walk steps past it where its type and data are in the file.
    PngChunk next();

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

}  // namespace engine
