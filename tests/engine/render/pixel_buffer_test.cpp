// A clear texture takes memory only where its pixels are written: a glyph page is mostly free
// room, and zeroing all of it up front cost a screen's first glyphs more than drawing them.
#include "engine/render/pixel_buffer.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PixelBuffer;
using engine::RefPtr;
using engine::Texture;

// How many of the memory pages wholly inside `pixels` the system holds.
std::size_t residentPages(const PixelBuffer& pixels) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(pixels.data()) + pageSize - 1) / pageSize * pageSize;
    const auto end = reinterpret_cast<std::uintptr_t>(pixels.data() + pixels.size()) / pageSize * pageSize;
    std::vector<unsigned char> resident((end - start) / pageSize);
    if (mincore(reinterpret_cast<void*>(start), end - start, resident.data()) != 0) return SIZE_MAX;
    return static_cast<std::size_t>(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
}

class PixelBufferTest : public testing_support::EngineTest {};

TEST_F(PixelBufferTest, AClearTextureTakesMemoryOnlyWhereItsPixelsAreWritten) {
    // As large as a glyph page grows: 16 MiB, 4,096 pages of 4 KiB.
    RefPtr<Texture> page(Texture::createClear(2048, 2048, "glyphs:test:0"));
    const PixelBuffer& pixels = page->pixels();
    ASSERT_EQ(2048u * 2048 * 4, pixels.size());
    EXPECT_LE(residentPages(pixels), 2u) << "made clear without writing";

    // A glyph of 40 x 40 pixels near the top left: its 40 rows of 8 KiB each.
    PixelBuffer& written = page->mutablePixels(engine::Rect(2, 2, 40, 40), Texture::Seen::NOT_YET);
    for (int row = 2; row < 42; ++row) std::fill_n(&written[(row * 2048 + 2) * 4], 40 * 4, std::uint8_t(255));
    EXPECT_LE(residentPages(pixels), 40u + 2);

    // The rest reads as zeroes.
    EXPECT_TRUE(std::all_of(pixels.begin() + 42 * 2048 * 4, pixels.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(255, pixels[(41 * 2048 + 41) * 4 + 3]);
    EXPECT_EQ(0, pixels[(41 * 2048 + 42) * 4 + 3]);
}

// A worker brings a glyph page's memory in before the glyphs are written, without a byte of it
// changing.
TEST_F(PixelBufferTest, MemoryBroughtInKeepsEveryByte) {
    PixelBuffer pixels = PixelBuffer::zeroed(2048 * 2048 * 4);
    pixels[12345] = 7;
    if (!pixels.bringIntoMemory()) GTEST_SKIP() << "the system cannot bring memory in ahead";
    const std::size_t pages = pixels.size() / static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_GE(residentPages(pixels), pages - 1);
    EXPECT_EQ(7, pixels[12345]);
    pixels[12345] = 0;
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
