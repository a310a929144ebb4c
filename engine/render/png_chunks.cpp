/*
 * Walks the chunks by one offset, at_, which next() moves only past a chunk whose type and data it
 * returns, so after a failure it gives the same answer again.
 */
#include "engine/render/png_chunks.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeader = 8, kCrc = 4;  // a chunk's length and type; its CRC
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;

}  // namespace

std::uint32_t pngU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

bool PngChunk::is(const char* name) const { return std::memcmp(type, name, 4) == 0; }

PngChunks::PngChunks(const std::vector<std::uint8_t>& bytes) : bytes_(bytes), at_(sizeof kSignature) {}

bool PngChunks::hasSignature() const {
    return bytes_.size() >= sizeof kSignature && std::memcmp(bytes_.data(), kSignature, sizeof kSignature) == 0;
}

PngChunk PngChunks::next() {
    PngChunk chunk;
    // at_ starts at 8 even in a shorter file; without the min, 5 bytes would make this wrap.
    const std::size_t left = bytes_.size() - std::min(at_, bytes_.size());
    if (left < kHeader) {
        chunk.fit = PngChunk::Fit::CUT_SHORT;
        return chunk;
    }
    chunk.length = pngU32(&bytes_[at_]);
    // Tested first because the next branch subtracts 12 from left.
    if (left < kHeader + kCrc) {
        chunk.fit = PngChunk::Fit::CUT_SHORT;
    } else if (chunk.length > kLongestChunk || chunk.length > left - kHeader - kCrc) {
        chunk.fit = PngChunk::Fit::TOO_LONG;
    }
    // Only the CRC may be missing from here on: with 20 bytes left, length 10 is TOO_LONG yet
    // keeps its data, while 13 returns null pointers.
    if (chunk.length > left - kHeader) return chunk;
    chunk.type = bytes_.data() + at_ + 4;
    chunk.data = chunk.type + 4;
    // Without its full CRC, the chunk takes the walk just to the file's end.
    at_ += std::min(kHeader + chunk.length + kCrc, left);
    return chunk;
}

}  // namespace engine
