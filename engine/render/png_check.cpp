#include "engine/render/png_check.h"

#include "engine/render/png_chunks.h"

namespace engine {

namespace {

constexpr std::uint32_t kLongestSide = 8192;
constexpr std::uint64_t kMostPixels = std::uint64_t(4096) * 4096;  // 64 MB once decoded to RGBA
// Deflate codes a run of 258 bytes in as little as one bit, so no stream inflates to more
// than about 1032 times its size; the slack covers a stream's own few bytes.
constexpr std::uint64_t kMostInflation = 1032, kInflationSlack = 1024;

// Samples per pixel for a colour type and bit depth PNG allows, else 0.
unsigned channelsOf(unsigned colourType, unsigned depth) {
    const bool byteDepth = depth == 8 || depth == 16;
    const bool anyDepth = byteDepth || depth == 1 || depth == 2 || depth == 4;
    switch (colourType) {
        case 0: return anyDepth ? 1 : 0;                 // grey
        case 2: return byteDepth ? 3 : 0;                // RGB
        case 3: return anyDepth && depth != 16 ? 1 : 0;  // palette indices
        case 4: return byteDepth ? 2 : 0;                // grey and alpha
        case 6: return byteDepth ? 4 : 0;                // RGBA
        default: return 0;
    }
}

struct Header {
    std::uint32_t width = 0, height = 0;
    unsigned depth = 0, channels = 0;
};

const char* checkHeader(const std::uint8_t* data, std::uint32_t length, Header& header) {
    if (length != 13) return "a header of the wrong length";
    header.width = pngU32(data);
    header.height = pngU32(data + 4);
    header.depth = data[8];
    header.channels = channelsOf(data[9], data[8]);
    if (header.width == 0 || header.height == 0) return "no pixels";
    if (header.width > kLongestSide || header.height > kLongestSide ||
        std::uint64_t(header.width) * header.height > kMostPixels)
        return "too many pixels";
    if (header.channels == 0) return "an unknown colour type or bit depth";
    if (data[12] > 1) return "an unknown interlace method";
    return nullptr;
}

// The fewest bytes the image data inflates to: every pixel's bits (an interlaced image has
// more, for the filter bytes of its passes).
std::uint64_t fewestInflatedBytes(const Header& header) {
    const std::uint64_t bits = std::uint64_t(header.width) * header.height * header.channels * header.depth;
    return (bits + 7) / 8;
}

}  // namespace

const char* checkPng(const std::vector<std::uint8_t>& bytes) {
    PngChunks chunks(bytes);
    if (!chunks.hasSignature()) return "not a PNG";
    Header header;
    bool seenHeader = false;
    std::uint64_t compressed = 0;
    for (;;) {
        const PngChunk chunk = chunks.next();
        if (chunk.fit == PngChunk::Fit::CUT_SHORT) return "a chunk cut short";
        if (chunk.fit == PngChunk::Fit::TOO_LONG) return "a chunk longer than the file";
        if (!seenHeader) {
            // Apple's optimised PNGs put a chunk of their own before the header.
            if (chunk.is("CgBI")) continue;
            if (!chunk.is("IHDR")) return "no header first";
            if (const char* problem = checkHeader(chunk.data, chunk.length, header)) return problem;
            seenHeader = true;
        } else if (chunk.is("IHDR")) {
            return "a second header";
        } else if (chunk.is("IDAT")) {
            compressed += chunk.length;
        } else if (chunk.is("IEND")) {
            break;
        }
    }
    if (fewestInflatedBytes(header) > compressed * kMostInflation + kInflationSlack)
        return "more pixels than its data holds";
    return nullptr;
}

}  // namespace engine
