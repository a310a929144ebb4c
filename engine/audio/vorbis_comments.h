#pragma once
// stb_vorbis trusts the lengths in a Vorbis comment header (a stream's second packet): a
// length that lies makes it write outside what it allocated. The header is checked first.
#include <cstdint>
#include <vector>

namespace engine {

// False when the comment header's vendor text or a comment runs past the end of its packet.
bool commentHeaderFits(const std::vector<std::uint8_t>& ogg);

}  // namespace engine
