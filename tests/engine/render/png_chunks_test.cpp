// The walk over a PNG's chunks where the file ends: a chunk is whole only with its CRC; one whose
// CRC alone is cut off still gives its type and data; one whose data runs past the end, or whose
// length is 2^31 or more, gives neither, and the walk stops there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/png_chunks.h"
#include "tests/support/png_bytes.h"

using namespace engine;
using png_bytes::Bytes;
using png_bytes::put32;
using png_bytes::putChunk;

namespace {

using Fit = PngChunk::Fit;

// The file's chunks, then `cut` bytes taken off its end.
Bytes file(const std::vector<Bytes>& chunks, std::size_t cut) {
    Bytes png = png_bytes::signature();
    for (const Bytes& chunk : chunks) png.insert(png.end(), chunk.begin(), chunk.end());
    png.resize(png.size() - cut);
    return png;
}

Bytes chunk(const char* type, const Bytes& data) {
    Bytes bytes;
    putChunk(bytes, type, data);
    return bytes;
}

// A chunk's length and type and no more: whatever follows is its data.
Bytes claiming(std::uint32_t length, const char* type) {
    Bytes bytes;
    put32(bytes, length);
    bytes.insert(bytes.end(), type, type + 4);
    return bytes;
}

struct Step {
    const char* type;  // null: neither type nor data given
    std::uint32_t length;
    Fit fit;
};

TEST(PngChunksTest, ChunksAreGivenWhereTheFileHoldsThemAndSayWhetherTheirCrcIsThere) {
    const Bytes header = chunk("IHDR", png_bytes::header(1, 1, 8, 6, 0)), end = chunk("IEND", {});
    const Bytes text = chunk("tEXt", {'a', 0, 'b', 'c', 'd'});
    const struct Case {
        const char* name;
        Bytes png;
        std::vector<Step> steps;  // the last one repeats: the walk has stopped
    } cases[] = {
        {"whole chunks, then nothing", file({header, end}, 0),
         {{"IHDR", 13, Fit::WHOLE}, {"IEND", 0, Fit::WHOLE}, {nullptr, 0, Fit::CUT_SHORT}}},
        {"the last CRC missing", file({header, end}, 4),
         {{"IHDR", 13, Fit::WHOLE}, {"IEND", 0, Fit::CUT_SHORT}, {nullptr, 0, Fit::CUT_SHORT}}},
        {"one byte of an empty chunk's CRC missing", file({end}, 1),
         {{"IEND", 0, Fit::CUT_SHORT}, {nullptr, 0, Fit::CUT_SHORT}}},
        {"part of a longer chunk's CRC missing", file({text}, 2),
         {{"tEXt", 5, Fit::TOO_LONG}, {nullptr, 0, Fit::CUT_SHORT}}},
        {"a length cut off", file({end}, 10), {{nullptr, 0, Fit::CUT_SHORT}}},
        {"data past the end, fewer bytes left than an empty chunk", file({claiming(3, "tEXt"), {1, 2}}, 0),
         {{nullptr, 3, Fit::CUT_SHORT}}},
        {"data past the end", file({header, claiming(100, "IDAT"), Bytes(20, 0)}, 0),
         {{"IHDR", 13, Fit::WHOLE}, {nullptr, 100, Fit::TOO_LONG}}},
        {"a length of 2^31", file({claiming(0x80000000u, "IDAT"), Bytes(20, 0)}, 0),
         {{nullptr, 0x80000000u, Fit::TOO_LONG}}},
        {"the longest length", file({claiming(0xFFFFFFFFu, "IDAT"), Bytes(20, 0)}, 0),
         {{nullptr, 0xFFFFFFFFu, Fit::TOO_LONG}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngChunks chunks(c.png);
        ASSERT_TRUE(chunks.hasSignature());
        std::vector<Step> steps = c.steps;
        steps.push_back(steps.back());
        for (const Step& step : steps) {
            const PngChunk chunk = chunks.next();
            EXPECT_EQ(chunk.fit, step.fit);
            EXPECT_EQ(chunk.length, step.length);
            ASSERT_EQ(chunk.type != nullptr, step.type != nullptr);
            if (!chunk.type) continue;
            EXPECT_EQ(std::string(chunk.type, chunk.type + 4), step.type);
            EXPECT_EQ(chunk.data, chunk.type + 4);
            EXPECT_LE(chunk.data + chunk.length, c.png.data() + c.png.size());
        }
    }
}

TEST(PngChunksTest, OnlyBytesBeginningWithTheSignatureAreAPng) {
    Bytes png = file({}, 0);
    EXPECT_TRUE(PngChunks(png).hasSignature());
    png[1] = 'p';
    EXPECT_FALSE(PngChunks(png).hasSignature());
    Bytes shorter = png_bytes::signature();
    shorter.pop_back();
    EXPECT_FALSE(PngChunks(shorter).hasSignature());
    EXPECT_EQ(PngChunks(shorter).next().fit, Fit::CUT_SHORT);
}

}  // namespace
