#pragma once
// PNG files made byte by byte for the image tests: the signature, chunks with their CRCs, and
// rows deflated by zlib.
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace png_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

inline void put32(Bytes& b, std::uint32_t v) {
    b.insert(b.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

inline void putChunk(Bytes& b, const char* type, const Bytes& data) {
    put32(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32(b, static_cast<std::uint32_t>(crc32(0, b.data() + typeAt, static_cast<uInt>(b.size() - typeAt))));
}

inline Bytes header(std::uint32_t width, std::uint32_t height, unsigned depth, unsigned colour, unsigned interlace) {
    Bytes data;
    put32(data, width);
    put32(data, height);
    data.insert(data.end(), {std::uint8_t(depth), std::uint8_t(colour), 0, 0, std::uint8_t(interlace)});
    return data;
}

// A zlib stream of `rows` at `level` (0: stored blocks).
inline Bytes deflated(const Bytes& rows, int level = 9) {
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), level);
    packed.resize(size);
    return packed;
}

}  // namespace png_bytes
