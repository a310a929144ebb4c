#include "engine/render/png_decode.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/render/png_chunks.h"

namespace engine {

namespace {

// stb_image's own limits, so that no file it refuses decodes here.
constexpr std::uint32_t kLongestSide = 1u << 24;
constexpr std::uint32_t kMostBytes = 1u << 30;

struct Span {
    const std::uint8_t* bytes;
    std::uint32_t size;
};

// What the chunks hold.
struct Chunks {
    std::uint32_t width = 0, height = 0;
    bool indexed = false;
    unsigned samples = 0;  // bytes a pixel takes in the rows
    std::uint8_t palette[256 * 4] = {};
    unsigned paletteSize = 0;
    bool paletteAlpha = false;
    std::vector<Span> data;
};

bool readHeader(const std::uint8_t* data, std::uint32_t length, Chunks& png) {
    if (length != 13) return false;
    png.width = pngU32(data);
    png.height = pngU32(data + 4);
    const unsigned depth = data[8], colour = data[9];
    const bool known = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
    if (depth != 8 || !known || data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
    png.indexed = colour == 3;
    png.samples = png.indexed ? 1 : (colour & 2 ? 3 : 1) + (colour & 4 ? 1 : 0);
    if (png.width == 0 || png.height == 0 || png.width > kLongestSide || png.height > kLongestSide) return false;
    return kMostBytes / png.width / (png.indexed ? 4 : png.samples) >= png.height;
}

bool readPalette(const std::uint8_t* data, std::uint32_t length, Chunks& png) {
    if (png.paletteSize != 0 || length == 0 || length > 256 * 3 || length % 3 != 0) return false;
    png.paletteSize = length / 3;
    for (unsigned i = 0; i < png.paletteSize; ++i) {
        std::memcpy(&png.palette[i * 4], &data[i * 3], 3);
        png.palette[i * 4 + 3] = 255;
    }
    return true;
}

// Only a palette's alpha; a colour key is left to stb_image.
bool readPaletteAlpha(const std::uint8_t* data, std::uint32_t length, Chunks& png) {
    if (!png.indexed || png.paletteSize == 0 || png.paletteAlpha || !png.data.empty() || length > png.paletteSize)
        return false;
    for (std::uint32_t i = 0; i < length; ++i) png.palette[i * 4 + 3] = data[i];
    png.paletteAlpha = true;
    return true;
}

bool readChunks(const std::vector<std::uint8_t>& bytes, Chunks& png) {
    PngChunks chunks(bytes);
    if (!chunks.hasSignature()) return false;
    bool seenHeader = false;
    for (;;) {
        // Neither the CRC nor, at the file's end, its presence is checked, as stb_image does not.
        const PngChunk chunk = chunks.next();
        if (!chunk.type) return false;
        bool known = true;
        if (!seenHeader) {
            known = chunk.is("IHDR") && readHeader(chunk.data, chunk.length, png);
            seenHeader = true;
        } else if (chunk.is("IDAT")) {
            known = !png.indexed || png.paletteSize != 0;
            png.data.push_back({chunk.data, chunk.length});
        } else if (chunk.is("IEND")) {
            return !png.data.empty();
        } else if (chunk.is("PLTE")) {
            known = readPalette(chunk.data, chunk.length, png);
        } else if (chunk.is("tRNS")) {
            known = readPaletteAlpha(chunk.data, chunk.length, png);
        } else {
            known = (chunk.type[0] & 0x20) != 0;  // an ancillary chunk, skipped
        }
        if (!known) return false;
    }
}

// The zlib stream's header, as stb_image checks it: deflate, no preset dictionary.
bool plainZlibHeader(const std::uint8_t* stream, std::size_t size) {
    return size > 2 && (stream[0] & 15) == 8 && (stream[0] * 256 + stream[1]) % 31 == 0 && !(stream[1] & 32);
}

// Inflates the stream into `rows`, false unless it holds exactly `size` bytes. The stream's
// checksum is not checked, as stb_image does not.
bool inflateRows(const std::vector<Span>& data, std::uint8_t* rows, std::size_t size) {
    std::vector<std::uint8_t> joined;
    if (data.size() > 1) {
        for (const Span& span : data) joined.insert(joined.end(), span.bytes, span.bytes + span.size);
    }
    const std::uint8_t* stream = joined.empty() ? data[0].bytes : joined.data();
    const std::size_t streamSize = joined.empty() ? data[0].size : joined.size();
    if (!plainZlibHeader(stream, streamSize)) return false;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    // Without a place for the length, anything but exactly `size` bytes fails.
    return inflater && libdeflate_deflate_decompress(inflater.get(), stream + 2, streamSize - 2, rows, size,
                                                     nullptr) == LIBDEFLATE_SUCCESS;
}

// A pixel's channels side by side, wide enough for the predictors' sums: each filter then works
// a pixel at a time instead of a byte at a time.
typedef std::int16_t Lanes __attribute__((vector_size(8)));
typedef std::uint8_t Block __attribute__((vector_size(16)));

template <unsigned N>
Lanes load(const std::uint8_t* p) {
    using S = std::int16_t;
    return Lanes{S(p[0]), S(N > 1 ? p[1] : 0), S(N > 2 ? p[2] : 0), S(N > 3 ? p[3] : 0)};
}

template <unsigned N>
void store(std::uint8_t* p, Lanes pixel) {
    for (unsigned c = 0; c < N; ++c) p[c] = std::uint8_t(pixel[c]);
}

Lanes absolute(Lanes x) {
    const Lanes sign = x >> 15;
    return (x ^ sign) - sign;
}

// The filters that predict from the pixel on the left: Sub (1), Average (3) and Paeth (4).
template <unsigned N, unsigned FILTER>
void unfilterFromLeft(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prior, std::size_t bytes) {
    Lanes left = {0, 0, 0, 0}, upLeft = {0, 0, 0, 0};
    for (std::size_t i = 0; i < bytes; i += N) {
        const Lanes up = load<N>(prior + i);
        Lanes predicted = left;
        if (FILTER == 3) predicted = (left + up) >> 1;
        if (FILTER == 4) {
            const Lanes pa = absolute(up - upLeft), pb = absolute(left - upLeft), pc = absolute(left + up - upLeft - upLeft);
            const Lanes takeLeft = (pa <= pb) & (pa <= pc), takeUp = ~takeLeft & (pb <= pc);
            predicted = (left & takeLeft) | (up & takeUp) | (upLeft & ~(takeLeft | takeUp));
        }
        left = (load<N>(in + i) + predicted) & 0xFF;
        store<N>(out + i, left);
        upLeft = up;
    }
}

// Up (2), sixteen bytes at a time.
void unfilterUp(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prior, std::size_t bytes) {
    std::size_t i = 0;
    for (; i + sizeof(Block) <= bytes; i += sizeof(Block)) {
        Block sum, up;
        std::memcpy(&sum, in + i, sizeof sum);
        std::memcpy(&up, prior + i, sizeof up);
        sum += up;
        std::memcpy(out + i, &sum, sizeof sum);
    }
    for (; i < bytes; ++i) out[i] = std::uint8_t(in[i] + prior[i]);
}

// One row's bytes from `in` into `out` after the row above, `prior`, for pixels of N bytes;
// false for an unknown filter. `out` may be `in` or lie before it: each byte is read before
// any byte after it is written.
template <unsigned N>
bool unfilter(unsigned filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prior, std::size_t bytes) {
    switch (filter) {
        case 0: std::memmove(out, in, bytes); return true;
        case 1: unfilterFromLeft<N, 1>(in, out, prior, bytes); return true;
        case 2: unfilterUp(in, out, prior, bytes); return true;
        case 3: unfilterFromLeft<N, 3>(in, out, prior, bytes); return true;
        case 4: unfilterFromLeft<N, 4>(in, out, prior, bytes); return true;
        default: return false;
    }
}

bool unfilterRow(unsigned samples, unsigned filter, const std::uint8_t* in, std::uint8_t* out,
                 const std::uint8_t* prior, std::size_t bytes) {
    switch (samples) {
        case 1: return unfilter<1>(filter, in, out, prior, bytes);
        case 2: return unfilter<2>(filter, in, out, prior, bytes);
        case 3: return unfilter<3>(filter, in, out, prior, bytes);
        default: return unfilter<4>(filter, in, out, prior, bytes);
    }
}

// A row of N-byte grey, grey and alpha or RGB pixels as RGBA, grey spread over the three colours
// and missing alpha opaque, as stb_image does. A pixel is one word, whatever the byte order.
template <unsigned N>
void spreadRow(const std::uint8_t* row, std::uint8_t* rgba, std::size_t width) {
    const std::uint8_t opaqueBytes[4] = {0, 0, 0, 255};
    std::uint32_t opaque;
    std::memcpy(&opaque, opaqueBytes, 4);
    for (std::size_t x = 0; x < width; ++x, rgba += 4, row += N) {
        std::uint32_t pixel = row[0] * 0x01010101u;
        if (N == 3) std::memcpy(&pixel, row, 4);  // and the next pixel's first byte, after the row too
        if (N == 2) std::memcpy(reinterpret_cast<std::uint8_t*>(&pixel) + 3, row + 1, 1);
        if (N != 2) pixel |= opaque;
        std::memcpy(rgba, &pixel, 4);  // the row's pixel read whole first: it may lie under it
    }
}

// One unfiltered row as RGBA; false for a palette index past the palette's end.
bool expandRow(const Chunks& png, const std::uint8_t* row, std::uint8_t* rgba) {
    const std::size_t width = png.width;
    if (png.indexed) {
        for (std::size_t x = 0; x < width; ++x) {
            if (row[x] >= png.paletteSize) return false;
            std::memcpy(&rgba[x * 4], &png.palette[row[x] * 4], 4);
        }
        return true;
    }
    switch (png.samples) {
        case 1: spreadRow<1>(row, rgba, width); break;
        case 2: spreadRow<2>(row, rgba, width); break;
        default: spreadRow<3>(row, rgba, width); break;
    }
    return true;
}

// The pixels' buffer holds the inflated rows at its end, and its last byte is spare (spreadRow
// reads past a row). Row by row from the top, RGBA rows are unfiltered to where their pixels
// go; the others in place, and the row above then spread to its pixels. Each row's pixels end
// before the next row's bytes begin, and as the pixels of a row are written, the bytes of it
// still to be read lie after them.
bool unfilterRows(const Chunks& png, std::uint8_t* rows, std::uint8_t* pixels) {
    const std::size_t rowBytes = std::size_t(png.width) * png.samples, pixelRow = std::size_t(png.width) * 4;
    const bool direct = png.samples == 4 && !png.indexed;
    const std::vector<std::uint8_t> clear(rowBytes);  // above the first row
    const std::uint8_t* prior = clear.data();
    for (std::size_t y = 0; y < png.height; ++y) {
        std::uint8_t* filtered = rows + y * (rowBytes + 1);
        std::uint8_t* out = direct ? pixels + y * pixelRow : filtered + 1;
        if (!unfilterRow(png.samples, filtered[0], filtered + 1, out, prior, rowBytes)) return false;
        if (!direct && y > 0 && !expandRow(png, prior, pixels + (y - 1) * pixelRow)) return false;
        prior = out;
    }
    return direct || expandRow(png, prior, pixels + (png.height - 1) * pixelRow);
}

void freeBytes(void* bytes, std::size_t) { std::free(bytes); }

}  // namespace

std::optional<PngPixels> decodePlainPng(const std::vector<std::uint8_t>& bytes) {
    Chunks png;
    if (!readChunks(bytes, png)) return std::nullopt;
    const std::size_t rowsSize = (std::size_t(png.width) * png.samples + 1) * png.height;
    const std::size_t size = std::size_t(png.width) * png.height * 4, held = std::max(size, rowsSize) + 1;
    PngPixels image{int(png.width), int(png.height), png.indexed ? (png.paletteAlpha ? 4 : 3) : int(png.samples),
                    PixelBuffer(static_cast<std::uint8_t*>(std::malloc(held)), size, freeBytes)};
    if (image.rgba.empty()) return std::nullopt;
    std::uint8_t* rows = image.rgba.data() + held - 1 - rowsSize;
    if (!inflateRows(png.data, rows, rowsSize) || !unfilterRows(png, rows, image.rgba.data())) return std::nullopt;
    return image;
}

}  // namespace engine
