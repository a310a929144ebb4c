// Images through the texture loader: PNGs whose header claims more than is sane, or more than
// their data could hold, are refused with one log line before they are decoded; the pixels of
// those that load are premultiplied where they are transparent.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref_counted.h"
#include "engine/files/file_utils.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"
#include "tests/support/png_bytes.h"

using namespace engine;

namespace {

using png_bytes::Bytes;
using png_bytes::putChunk;

unsigned channelsOf(unsigned colour) { return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1; }

struct Png {
    std::uint32_t width, height;
    unsigned depth, colour, interlace;
    std::uint32_t rowsHeld;  // rows of image data in the file; 0: as many as the header says
    bool textFirst;          // a text chunk before the header
    std::size_t cut;         // bytes missing from the end
    Bytes transparency = {};  // a tRNS chunk's data; empty: none
    std::uint8_t sample = 0x80;  // every byte of the image data

    Bytes bytes() const {
        Bytes png = png_bytes::signature();
        if (textFirst) putChunk(png, "tEXt", {'a', 0, 'b'});
        putChunk(png, "IHDR", png_bytes::header(width, height, depth, colour, interlace));
        if (colour == 3) putChunk(png, "PLTE", {0, 0, 0, 255, 255, 255});
        if (!transparency.empty()) putChunk(png, "tRNS", transparency);
        const std::size_t rowBytes = (std::size_t(width) * channelsOf(colour) * depth + 7) / 8;
        Bytes rows;
        for (std::uint32_t y = 0; y < (rowsHeld ? rowsHeld : height); ++y) {
            rows.push_back(0);  // no filter
            rows.insert(rows.end(), rowBytes, sample);
        }
        putChunk(png, "IDAT", png_bytes::deflated(rows));
        putChunk(png, "IEND", {});
        png.resize(png.size() - cut);
        return png;
    }
};

struct PngCheckTest : testing_support::EngineTest {
    std::string write(const Bytes& png) {
        const std::string path = dataDir_ + "/image.png";
        FileUtils::instance().writeDataAtomically(path, std::string(png.begin(), png.end()));
        return path;
    }
};

TEST_F(PngCheckTest, ImagesLoadOrAreRefusedBeforeDecoding) {
    const struct Case {
        const char* name;
        Png png;              // width, height, depth, colour, interlace, rows held, text first, cut
        const char* refusal;  // null: the image loads
    } cases[] = {
        {"RGBA", {3, 2, 8, 6, 0, 0, false, 0}, nullptr},
        {"1-bit palette", {9, 2, 1, 3, 0, 0, false, 0}, nullptr},
        {"16-bit grey", {3, 2, 16, 0, 0, 0, false, 0}, nullptr},
        {"interlaced", {1, 1, 8, 6, 1, 0, false, 0}, nullptr},
        {"text before the header", {3, 2, 8, 6, 0, 0, true, 0}, "no header first"},
        {"30000 x 30000", {30000, 30000, 8, 6, 0, 1, false, 0}, "too many pixels"},
        {"9000 wide", {9000, 1, 8, 6, 0, 0, false, 0}, "too many pixels"},
        // A few hundred bytes that claim 64 MB of pixels: once, stb_image asked for all of it first.
        {"4096 x 4096 from one row of data", {4096, 4096, 8, 6, 0, 1, false, 0}, "more pixels than its data holds"},
        {"no pixels", {0, 2, 8, 6, 0, 0, false, 0}, "no pixels"},
        {"4-bit RGBA", {3, 2, 4, 6, 0, 0, false, 0}, "an unknown colour type or bit depth"},
        {"cut short", {3, 2, 8, 6, 0, 0, false, 5}, "a chunk cut short"},
        {"cut inside its data", {3, 2, 8, 6, 0, 0, false, 20}, "a chunk longer than the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.png.bytes());
        LogCapture log;
        RefPtr<Texture> texture(Texture::createWithImageFile(path));
        if (!c.refusal) {
            ASSERT_TRUE(texture);
            EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(c.png.width));
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_FALSE(texture);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("image.png\" (" + std::string(c.refusal) + ")"), std::string::npos)
            << log.lines()[0];
    }
}

// Straight alpha in the file, premultiplied in the texture; an image without alpha is opaque
// unless a tRNS chunk keys a colour or gives its palette alpha.
TEST_F(PngCheckTest, TransparentPixelsArePremultipliedWhateverTheColourType) {
    using Pixel = std::vector<std::uint8_t>;
    const struct Case {
        const char* name;
        Png png;  // width, height, depth, colour, interlace, rows held, text first, cut, tRNS, sample
        Pixel first;
    } cases[] = {
        {"RGB", {2, 2, 8, 2, 0, 0, false, 0}, {128, 128, 128, 255}},
        {"RGB, its colour keyed", {2, 2, 8, 2, 0, 0, false, 0, {0, 128, 0, 128, 0, 128}}, {0, 0, 0, 0}},
        {"RGB, another colour keyed", {2, 2, 8, 2, 0, 0, false, 0, {0, 1, 0, 2, 0, 3}}, {128, 128, 128, 255}},
        {"grey, its value keyed", {2, 2, 8, 0, 0, 0, false, 0, {0, 128}}, {0, 0, 0, 0}},
        {"grey and alpha", {2, 2, 8, 4, 0, 0, false, 0}, {64, 64, 64, 128}},
        {"RGBA", {2, 2, 8, 6, 0, 0, false, 0}, {64, 64, 64, 128}},
        {"palette", {8, 1, 1, 3, 0, 0, false, 0, {}, 0xFF}, {255, 255, 255, 255}},
        {"palette with alpha", {8, 1, 1, 3, 0, 0, false, 0, {255, 128}, 0xFF}, {128, 128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture> texture(Texture::createWithImageFile(write(c.png.bytes())));
        ASSERT_TRUE(texture);
        EXPECT_EQ(Pixel(texture->pixels().begin(), texture->pixels().begin() + 4), c.first);
    }
}

}  // namespace
