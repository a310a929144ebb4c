#pragma once
// The SHA-256 block function over whole 64-byte blocks: with the processor's SHA instructions
// where it has them (about ten times faster, which the start-up check of every shipped file
// feels), else in plain C++.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

using Sha256State = std::array<std::uint32_t, 8>;

void sha256Blocks(Sha256State& h, const std::uint8_t* blocks, std::size_t count);
// The plain C++ one whatever the processor has, so that tests compare the two.
void sha256BlocksPortable(Sha256State& h, const std::uint8_t* blocks, std::size_t count);

}  // namespace engine
