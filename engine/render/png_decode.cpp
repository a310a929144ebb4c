#include "engine/render/png_decode.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace engine {

namespace {

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// stb_image's own limits, so that no file it refuses decodes here.
constexpr std::uint32_t kLongestSide = 1u << 24;
constexpr std::uint32_t kMostBytes = 1u << 30;

std::uint32_t u32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

bool isType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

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
    png.width = u32(data);
    png.height = u32(data + 4);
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
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
    bool seenHeader = false;
    for (std::size_t at = sizeof kSignature;;) {
        if (bytes.size() - at < 8) return false;
        const std::uint32_t length = u32(&bytes[at]);
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* data = type + 4;
        if (length > bytes.size() - at - 8) return false;
        at = std::min(at + 12 + std::size_t(length), bytes.size());  // the CRC is not checked, as stb_image does not
        bool known = true;
        if (!seenHeader) {
            known = isType(type, "IHDR") && readHeader(data, length, png);
            seenHeader = true;
        } else if (isType(type, "IDAT")) {
            known = !png.indexed || png.paletteSize != 0;
            png.data.push_back({data, length});
        } else if (isType(type, "IEND")) {
            return !png.data.empty();
        } else if (isType(type, "PLTE")) {
            known = readPalette(data, length, png);
        } else if (isType(type, "tRNS")) {
            known = readPaletteAlpha(data, length, png);
        } else {
            known = (type[0] & 0x20) != 0;  // an ancillary chunk, skipped
        }
        if (!known) return false;
    }
}

// The zlib stream's header, as stb_image checks it: deflate, no preset dictionary.
bool plainZlibHeader(const std::uint8_t* stream, std::size_t size) {
    return size > 2 && (stream[0] & 15) == 8 && (stream[0] * 256 + stream[1]) % 31 == 0 && !(stream[1] & 32);
}

// The rows, each after its filter byte; null unless the stream holds exactly `size` bytes.
// The stream's checksum is not checked, as stb_image does not.
std::unique_ptr<std::uint8_t[]> inflateRows(const std::vector<Span>& data, std::size_t size) {
    std::vector<std::uint8_t> joined;
    if (data.size() > 1) {
        for (const Span& span : data) joined.insert(joined.end(), span.bytes, span.bytes + span.size);
    }
    const std::uint8_t* stream = joined.empty() ? data[0].bytes : joined.data();
    const std::size_t streamSize = joined.empty() ? data[0].size : joined.size();
    if (!plainZlibHeader(stream, streamSize)) return nullptr;
    std::unique_ptr<std::uint8_t[]> rows(new (std::nothrow) std::uint8_t[size]);
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!rows || !inflater) return nullptr;
    // Without a place for the length, anything but exactly `size` bytes fails.
    const libdeflate_result result =
        libdeflate_deflate_decompress(inflater.get(), stream + 2, streamSize - 2, rows.get(), size, nullptr);
    return result == LIBDEFLATE_SUCCESS ? std::move(rows) : nullptr;
}

unsigned paeth(unsigned a, unsigned b, unsigned c) {
    const int pa = std::abs(int(b) - int(c)), pb = std::abs(int(a) - int(c)), pc = std::abs(int(a) + int(b) - 2 * int(c));
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// One row's bytes from `in` (or in place) after the row above, `prior`; false for an unknown filter.
// N, the bytes of a pixel, is a constant so that each loop keeps a pixel's channels apart.
template <unsigned N>
bool unfilter(unsigned filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* prior, std::size_t bytes) {
    switch (filter) {
        case 0:
            if (out != in) std::memcpy(out, in, bytes);
            return true;
        case 1:
            for (std::size_t i = 0; i < bytes; ++i) out[i] = std::uint8_t(in[i] + (i >= N ? out[i - N] : 0));
            return true;
        case 2:
            for (std::size_t i = 0; i < bytes; ++i) out[i] = std::uint8_t(in[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < N; ++i) out[i] = std::uint8_t(in[i] + (prior[i] >> 1));
            for (std::size_t i = N; i < bytes; ++i) out[i] = std::uint8_t(in[i] + ((out[i - N] + prior[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < N; ++i) out[i] = std::uint8_t(in[i] + prior[i]);
            for (std::size_t i = N; i < bytes; ++i)
                out[i] = std::uint8_t(in[i] + paeth(out[i - N], prior[i], prior[i - N]));
            return true;
        default:
            return false;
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

// One unfiltered row as RGBA, grey spread over the three colours and missing alpha opaque, as
// stb_image does; false for a palette index past the palette's end.
bool expandRow(const Chunks& png, const std::uint8_t* row, std::uint8_t* rgba) {
    const std::size_t width = png.width;
    if (png.indexed) {
        for (std::size_t x = 0; x < width; ++x) {
            if (row[x] >= png.paletteSize) return false;
            std::memcpy(&rgba[x * 4], &png.palette[row[x] * 4], 4);
        }
        return true;
    }
    for (std::size_t x = 0; x < width; ++x, rgba += 4) {
        const std::uint8_t* p = &row[x * png.samples];
        switch (png.samples) {
            case 1: rgba[0] = rgba[1] = rgba[2] = p[0], rgba[3] = 255; break;
            case 2: rgba[0] = rgba[1] = rgba[2] = p[0], rgba[3] = p[1]; break;
            default: rgba[0] = p[0], rgba[1] = p[1], rgba[2] = p[2], rgba[3] = 255; break;
        }
    }
    return true;
}

// RGBA rows are unfiltered straight into the pixels; the others in place, then spread out.
bool unfilterRows(const Chunks& png, std::uint8_t* rows, std::uint8_t* pixels) {
    const std::size_t rowBytes = std::size_t(png.width) * png.samples, pixelRow = std::size_t(png.width) * 4;
    const bool direct = png.samples == 4 && !png.indexed;
    const std::vector<std::uint8_t> zeroes(rowBytes);
    const std::uint8_t* prior = zeroes.data();
    for (std::size_t y = 0; y < png.height; ++y) {
        std::uint8_t* filtered = rows + y * (rowBytes + 1);
        std::uint8_t* out = direct ? pixels + y * pixelRow : filtered + 1;
        if (!unfilterRow(png.samples, filtered[0], filtered + 1, out, prior, rowBytes)) return false;
        if (!direct && !expandRow(png, out, pixels + y * pixelRow)) return false;
        prior = out;
    }
    return true;
}

void freeBytes(void* bytes, std::size_t) { std::free(bytes); }

}  // namespace

std::optional<PngPixels> decodePlainPng(const std::vector<std::uint8_t>& bytes) {
    Chunks png;
    if (!readChunks(bytes, png)) return std::nullopt;
    const std::size_t rowBytes = std::size_t(png.width) * png.samples;
    std::unique_ptr<std::uint8_t[]> rows = inflateRows(png.data, (rowBytes + 1) * png.height);
    if (!rows) return std::nullopt;
    const std::size_t size = std::size_t(png.width) * png.height * 4;
    PngPixels image{int(png.width), int(png.height), png.indexed ? (png.paletteAlpha ? 4 : 3) : int(png.samples),
                    PixelBuffer(static_cast<std::uint8_t*>(std::malloc(size)), size, freeBytes)};
    if (image.rgba.empty() || !unfilterRows(png, rows.get(), image.rgba.data())) return std::nullopt;
    return image;
}

}  // namespace engine
