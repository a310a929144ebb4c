#include "engine/audio/vorbis_comments.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kPageHeader = 27;  // "OggS" ... up to the segment count

std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The stream's second packet, joined from its segments across pages (as much as the file holds).
std::vector<std::uint8_t> secondPacket(const std::vector<std::uint8_t>& ogg) {
    std::vector<std::uint8_t> packet;
    int finished = 0;
    for (std::size_t page = 0; page + kPageHeader <= ogg.size() && std::memcmp(&ogg[page], "OggS", 4) == 0;) {
        const std::size_t segments = ogg[page + 26];
        std::size_t data = page + kPageHeader + segments;
        if (data > ogg.size()) break;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t length = ogg[page + kPageHeader + s];
            const std::size_t available = data < ogg.size() ? std::min(length, ogg.size() - data) : 0;
            if (finished == 1) packet.insert(packet.end(), ogg.begin() + data, ogg.begin() + data + available);
            data += length;
            if (length < 255 && ++finished == 2) return packet;
        }
        page = data;
    }
    return packet;
}

}  // namespace

bool commentHeaderFits(const std::vector<std::uint8_t>& ogg) {
    const std::vector<std::uint8_t> packet = secondPacket(ogg);
    // Anything but a comment header is refused by stb_vorbis itself before it reads lengths.
    if (packet.size() < 7 || packet[0] != 3 || std::memcmp(&packet[1], "vorbis", 6) != 0) return true;
    std::size_t at = 7;
    // A length, then that many bytes: false when either runs past the packet.
    auto skipText = [&] {
        if (packet.size() - at < 4) return false;
        const std::uint32_t length = u32(&packet[at]);
        at += 4;
        if (length > packet.size() - at) return false;
        at += length;
        return true;
    };
    if (!skipText() || packet.size() - at < 4) return false;
    const std::uint32_t comments = u32(&packet[at]);
    at += 4;
    for (std::uint32_t i = 0; i < comments; ++i)
        if (!skipText()) return false;
    return true;
}

}  // namespace engine
