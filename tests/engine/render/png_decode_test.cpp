// The game's own PNG decoder against stb_image: every shipped image, and files made for each
// filter, colour type and odd width, give the same size, channels and bytes from both. What it
// leaves to stb_image (other depths, interlacing, a colour key, data past the last row) still
// loads through the texture loader; a damaged file fails in both, with one log line.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref_counted.h"
#include "engine/files/file_utils.h"
#include "engine/render/png_decode.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"
#include "tests/support/png_bytes.h"

using namespace engine;
using png_bytes::Bytes;
using png_bytes::putChunk;

namespace {

// Both decoders' results are brought into this one form so that expectSame can compare them field
// by field. Made builds a PNG's bytes in memory, check runs them through each decoder and then,
// from a file, through the texture loader. A failed decode is the default value: ok false, no
// size, no bytes. rgba holds four bytes a pixel whatever channels says.
struct Decoded {
    bool ok = false;
    int width = 0, height = 0, channels = 0;
    Bytes rgba;
};

// The last argument makes stb_image expand every image to RGBA, while d.channels still gets the
// file's own count. A failure returns a fresh Decoded, not d, whose size may already have been
// filled in. The pixels are copied out because stb_image's buffer has to go back through
// stbi_image_free.
Decoded byStb(const Bytes& png) {
    Decoded d;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.width, &d.height, &d.channels, 4);
    if (!pixels) return {};
    d.ok = true;
    d.rgba.assign(pixels, pixels + std::size_t(d.width) * d.height * 4);
    stbi_image_free(pixels);
    return d;
}

Decoded byOwnDecoder(const Bytes& png) {
    std::optional<PngPixels> decoded = decodePlainPng(png);
    if (!decoded) return {};
    return {true, decoded->width, decoded->height, decoded->channels, Bytes(decoded->rgba.begin(), decoded->rgba.end())};
}

// A failed ASSERT leaves only this function, so the caller carries on. Both results must be ok
// first, or two failures would compare as equal.
void expectSame(const Decoded& own, const Decoded& stb) {
    ASSERT_TRUE(own.ok);
    ASSERT_TRUE(stb.ok);
    EXPECT_EQ(own.width, stb.width);
    EXPECT_EQ(own.height, stb.height);
    EXPECT_EQ(own.channels, stb.channels);
    EXPECT_TRUE(own.rgba == stb.rgba);
}

// An image the game's decoder leaves to stb_image fails here too, since expectSame wants both to
// succeed: a 16-bit or interlaced PNG among the resources breaks this test even though the game
// could load it.
TEST(PngDecodeTest, EveryShippedImageDecodesToStbImagesBytes) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KANA_TEST_RESOURCES)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const std::vector<std::uint8_t> png = FileUtils::instance().getData(entry.path().string());
        expectSame(byOwnDecoder(png), byStb(png));
    }
}

// Picks whichever of left, above and above-left is nearest to a + b - c; ties go to a, then b, an
// order the decoder has to share. With a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2
// and 6, so b is chosen.
std::uint8_t paethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The byte a filter stores for `x`, after `a` on its left, `b` above and `c` above on the left.
std::uint8_t filtered(unsigned filter, int x, int a, int b, int c) {
    // Indexed by the PNG filter number, so filter must be 0 to 4. The average is taken in int,
    // where the sum can pass 255: 200 and 101 give 150.
    const int predicted[] = {0, a, b, (a + b) / 2, paethOf(a, b, c)};
    // The difference wraps modulo 256, and a decoder's addition wraps it back: x = 100 less 150 is
    // stored as 206, and 206 + 150 = 356 gives 100 again.
    return std::uint8_t(x - predicted[filter]);
}

// A palette image (3) has one sample a pixel, its index, just as grey (0) has.
unsigned samplesOf(unsigned colour) { return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1; }

// A PNG made for a case: random samples (so that every filter meets each of its predictor's
// choices), row y filtered with filter (first + y) % 5, and a change at any stage.
struct Made {
    Made(std::uint32_t w, std::uint32_t h, unsigned c) : width(w), height(h), colour(c) {}

    std::uint32_t width, height;
    unsigned colour;
    unsigned first = 0;
    unsigned depth = 8, interlace = 0;
    unsigned paletteSize = 16;  // 0: no PLTE chunk
    Bytes transparency;         // a tRNS chunk's data
    std::size_t split = 0;      // the stream in IDAT chunks of this many bytes, a text chunk between
    int level = 9;
    // Run in this order, each on the output of one stage and before the next. What is computed
    // later fits the edit: changed rows still get a correct zlib checksum and chunk CRCs, so only
    // the intended damage is in the file. After editFile nothing is recomputed.
    std::function<void(Bytes&)> editSamples, editRows, editStream, editFile;

    // This and the setters below return a changed copy, so they chain, and one const Made can be
    // the base of many cases.
    Made startingWith(unsigned filter) const { return with([filter](Made& m) { m.first = filter; }); }
    Made deep(unsigned bits) const { return with([bits](Made& m) { m.depth = bits; }); }
    Made interlaced() const { return with([](Made& m) { m.interlace = 1; }); }
    Made palette(unsigned size) const { return with([size](Made& m) { m.paletteSize = size; }); }
    Made keyed(Bytes trns) const { return with([trns](Made& m) { m.transparency = trns; }); }
    Made splitEvery(std::size_t bytes) const { return with([bytes](Made& m) { m.split = bytes; }); }
    Made stored() const { return with([](Made& m) { m.level = 0; }); }
    Made samples(std::function<void(Bytes&)> f) const { return with([f](Made& m) { m.editSamples = f; }); }
    Made rows(std::function<void(Bytes&)> f) const { return with([f](Made& m) { m.editRows = f; }); }
    Made stream(std::function<void(Bytes&)> f) const { return with([f](Made& m) { m.editStream = f; }); }
    Made file(std::function<void(Bytes&)> f) const { return with([f](Made& m) { m.editFile = f; }); }

    // Rounded up to whole bytes, without the filter byte: nine pixels of a 4-bit palette are 36
    // bits, so 5 bytes.
    std::size_t rowBytes() const { return (std::size_t(width) * samplesOf(colour) * depth + 7) / 8; }

    Bytes bytes() const {
        Bytes png = png_bytes::signature();
        putChunk(png, "IHDR", png_bytes::header(width, height, depth, colour, interlace));
        if (colour == 3 && paletteSize > 0) putChunk(png, "PLTE", randomBytes(paletteSize * 3, 99));
        if (!transparency.empty()) putChunk(png, "tRNS", transparency);
        Bytes stream = png_bytes::deflated(filteredRows(), level);
        if (editStream) editStream(stream);
        // A stream of 120 bytes split every 50 becomes IDAT chunks of 50, 50 and 20 with a text
        // chunk before the second and the third. Without a split, one chunk takes it all.
        const std::size_t step = split ? split : stream.size();
        for (std::size_t at = 0; at < stream.size(); at += step) {
            if (at > 0) putChunk(png, "tEXt", {'a', 0, 'b'});
            putChunk(png, "IDAT", Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + step)));
        }
        putChunk(png, "IEND", {});
        if (editFile) editFile(png);
        return png;
    }

private:
    Made with(const std::function<void(Made&)>& change) const {
        Made m = *this;
        change(m);
        return m;
    }

    // A linear congruential generator: the same seed gives the same bytes, so a failing case fails
    // again. The top byte is taken because the low bits of such a generator repeat after short
    // cycles.
    static Bytes randomBytes(std::size_t n, std::uint32_t seed) {
        Bytes bytes(n);
        for (std::uint8_t& b : bytes) b = std::uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        return bytes;
    }

    Bytes filteredRows() const {
        // bpp is how far back the filters look for the left neighbour. PNG makes it at least 1,
        // which matters for a 4-bit palette, where 4 / 8 would give 0 and a byte would be its own
        // neighbour.
        const std::size_t stride = rowBytes(), bpp = std::max<std::size_t>(1, samplesOf(colour) * depth / 8);
        Bytes raw = randomBytes(stride * height, width * 31 + colour);
        // Keeps the indices inside the palette. With no palette the divisor is still 1, not 0, and
        // each index is 0.
        if (colour == 3)
            for (std::uint8_t& index : raw) index = std::uint8_t(index % std::max(paletteSize, 1u));
        // Comes after the indices are brought into range, so that a case can put one outside it.
        if (editSamples) editSamples(raw);
        Bytes rows;
        for (std::size_t y = 0; y < height; ++y) {
            const unsigned filter = (first + y) % 5;
            rows.push_back(std::uint8_t(filter));
            const std::uint8_t* row = &raw[y * stride];
            for (std::size_t i = 0; i < stride; ++i) {
                // Neighbours left of the row or above the image count as 0. They are read from the
                // unfiltered samples, because a decoder has already restored those bytes when it
                // reaches this one.
                const int a = i >= bpp ? row[i - bpp] : 0, b = y > 0 ? row[i - stride] : 0;
                const int c = i >= bpp && y > 0 ? row[i - stride - bpp] : 0;
                rows.push_back(filtered(filter, row[i], a, b, c));
            }
        }
        if (editRows) editRows(rows);
        return rows;
    }
};

// stb_image reads no CRC after the last chunk, and so takes a file without it or part of it. (The
// texture loader's check refuses such a file before either decoder sees it.)
TEST(PngDecodeTest, AFileWithoutItsLastCrcDecodesAsInStbImage) {
    for (const std::size_t cut : {1, 4}) {
        SCOPED_TRACE(std::to_string(cut) + " bytes cut");
        Bytes png = Made{9, 6, 6}.bytes();
        png.resize(png.size() - cut);
        expectSame(byOwnDecoder(png), byStb(png));
    }
}

enum class Outcome {
    SAME,     // the game's decoder gives stb_image's bytes
    LEFT,     // left to stb_image, which decodes it
    DAMAGED,  // neither decodes it
};

// Through the texture loader SAME and LEFT look alike, a texture and no log line, so check also
// calls each decoder directly to tell them apart.
struct PngDecodeFileTest : testing_support::EngineTest {
    // The outcome through both decoders, then through the texture loader.
    void check(const Bytes& png, Outcome outcome) {
        const Decoded own = byOwnDecoder(png), stb = byStb(png);
        if (outcome == Outcome::SAME) expectSame(own, stb);
        EXPECT_EQ(own.ok, outcome == Outcome::SAME);
        EXPECT_EQ(stb.ok, outcome != Outcome::DAMAGED) << stbi_failure_reason();
        const std::string path = dataDir_ + "/made.png";
        FileUtils::instance().writeDataAtomically(path, std::string(png.begin(), png.end()));
        LogCapture log;
        RefPtr<Texture> texture(Texture::createWithImageFile(path));
        EXPECT_EQ(bool(texture), outcome != Outcome::DAMAGED);
        // An ASSERT, because lines()[0] is read next.
        ASSERT_EQ(log.lines().size(), outcome == Outcome::DAMAGED ? 1u : 0u);
        if (outcome == Outcome::DAMAGED) {
            EXPECT_NE(log.lines()[0].find("cannot decode \"" + path), std::string::npos);
        }
    }
};

// Each filter comes first once for every colour type, where the row above counts as zeroes, and is
// paired with one width. Seven rows go round all five filters: beginning with 3, they are 3, 4, 0,
// 1, 2, 3, 4.
TEST_F(PngDecodeFileTest, EachColourTypeWithEachFilterFirstAndOddWidths) {
    const std::uint32_t widths[] = {1, 5, 64, 7, 33};
    for (const unsigned colour : {0u, 2u, 3u, 4u, 6u}) {
        for (unsigned filter = 0; filter < 5; ++filter) {
            SCOPED_TRACE("colour type " + std::to_string(colour) + ", filter " + std::to_string(filter));
            check(Made{widths[filter], 7, colour}.startingWith(filter).bytes(), Outcome::SAME);
        }
    }
}

TEST_F(PngDecodeFileTest, OtherFilesAreLeftToStbImageAndDamageFailsInBoth) {
    const Made rgba{9, 6, 6}, rgb{9, 6, 2}, grey{9, 6, 0}, indexed{9, 6, 3};
    // One row as editRows sees it, with its filter byte: 9 * 4 + 1 = 37. So r[2 * stride] is the
    // filter byte of the third row, and removing stride bytes from the end removes exactly the
    // last row.
    const std::size_t stride = rgba.rowBytes() + 1;
    const struct Case {
        const char* name;
        Made png;
        Outcome outcome;
    } cases[] = {
        {"a palette, alpha for some of it", indexed.keyed({0, 128, 255, 7}), Outcome::SAME},
        {"a palette of one colour", indexed.palette(1), Outcome::SAME},
        {"the stream in 1-byte chunks", rgba.splitEvery(1), Outcome::SAME},
        {"the stream in 50-byte chunks", rgb.splitEvery(50), Outcome::SAME},
        {"stored blocks", grey.stored(), Outcome::SAME},
        // stb_image does not check the stream's checksum, nor the chunks' CRCs.
        {"the stream's checksum wrong", rgba.stream([](Bytes& s) { s.back() ^= 1; }), Outcome::SAME},
        {"a chunk's CRC wrong", rgba.file([](Bytes& f) { f[8 + 8 + 13] ^= 1; }), Outcome::SAME},
        {"16-bit RGBA", rgba.deep(16), Outcome::LEFT},
        {"a 4-bit palette", indexed.deep(4), Outcome::LEFT},
        {"interlaced", Made{1, 1, 6}.interlaced(), Outcome::LEFT},
        {"grey, a value keyed", grey.keyed({0, 9}), Outcome::LEFT},
        {"RGB, a colour keyed", rgb.keyed({0, 1, 0, 2, 0, 3}), Outcome::LEFT},
        {"a palette index past the palette", indexed.samples([](Bytes& s) { s[10] = 16; }), Outcome::LEFT},
        {"data past the last row", rgba.rows([stride](Bytes& r) { r.insert(r.end(), stride, 0); }), Outcome::LEFT},
        {"a row short", rgba.rows([stride](Bytes& r) { r.resize(r.size() - stride); }), Outcome::DAMAGED},
        {"a filter past Paeth", rgba.rows([stride](Bytes& r) { r[2 * stride] = 5; }), Outcome::DAMAGED},
        {"the stream cut short", rgba.stream([](Bytes& s) { s.resize(s.size() / 2); }), Outcome::DAMAGED},
        {"not a zlib stream", rgba.stream([](Bytes& s) { std::fill(s.begin(), s.end(), 0xFF); }), Outcome::DAMAGED},
        {"no palette", indexed.palette(0), Outcome::DAMAGED},
        {"an unknown critical chunk", rgba.file([](Bytes& f) {
             // The capital first letter marks a chunk as critical, so a decoder that does not know
             // it must refuse the file, where it may skip a tEXt. It goes in after the 8 bytes of
             // signature and the 25 of IHDR (length 4, type 4, data 13, CRC 4), with a correct CRC
             // of its own.
             Bytes chunk;
             putChunk(chunk, "ZZZZ", {1});
             f.insert(f.begin() + 8 + 25, chunk.begin(), chunk.end());
         }), Outcome::DAMAGED},
        {"the file cut inside its data", rgba.file([](Bytes& f) { f.resize(f.size() - 20); }), Outcome::DAMAGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c.png.bytes(), c.outcome);
    }
}

}  // namespace
