/*
 * Hashes the full 64-byte blocks in place, then builds the padded ending in a small buffer and
 * runs it through the same state, which is finally printed word by word.
 */
#include "engine/base/sha256.h"

#include <cstdio>

#include "engine/base/sha256_blocks.h"

namespace engine {

std::string sha256Hex(const std::vector<std::uint8_t>& bytes) {
    Sha256State h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::size_t whole = bytes.size() / 64 * 64;
    sha256Blocks(h, bytes.data(), whole / 64);
    // The tail, a 1 bit, zeros, and the length in bits: one or two last blocks.
    std::uint8_t tail[128] = {};
    const std::size_t rest = bytes.size() - whole;
    for (std::size_t i = 0; i < rest; ++i) tail[i] = bytes[whole + i];
    tail[rest] = 0x80;
    // The marker and the 8-byte length take nine bytes: with 55 left over they just fill one
    // block, with 56 a second is needed.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i) tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    sha256Blocks(h, tail, tailSize / 64);
    std::string hex;
    char digits[9];
    for (const std::uint32_t word : h) {
        std::snprintf(digits, sizeof digits, "%08x", word);
        hex += digits;
    }
    return hex;
}

}  // namespace engine
