// SHA-256 against published digests, at the lengths where the padding changes, and the block
// function with the processor's SHA instructions against the plain one.
#include "engine/base/sha256.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/base/sha256_blocks.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Sha256, PublishedDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the block, a second one is added.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sha256Hex(bytesOf(c.text)), c.digest) << c.text.size() << " bytes";
}

TEST(Sha256, BlocksWithTheProcessorsInstructionsMatchThePlainOnes) {
    std::mt19937 random(14);
    for (std::size_t count : {0u, 1u, 2u, 3u, 17u, 64u}) {
        std::vector<std::uint8_t> data(64 * count);
        for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(random());
        engine::Sha256State state;
        for (std::uint32_t& word : state) word = static_cast<std::uint32_t>(random());
        engine::Sha256State plain = state;
        engine::sha256Blocks(state, data.data(), count);
        engine::sha256BlocksPortable(plain, data.data(), count);
        EXPECT_EQ(state, plain) << count << " blocks";
    }
}

}  // namespace
