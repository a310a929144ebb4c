#include <cstring>

#include "engine/audio/audio_decoder.h"
#include "engine/base/log.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kHighestRate = 768000;  // beyond any recording; keeps the rate an int

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | static_cast<std::uint32_t>(u16(p + 2)) << 16; }
bool is(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    std::uint16_t tag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
};

Format readFormat(const std::uint8_t* body, std::uint32_t length) {
    Format format{u16(body), u16(body + 2), u16(body + 14), u32(body + 4)};
    // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format.
    if (format.tag == kFormatExtensible && length >= 40) format.tag = u16(body + 24);
    return format;
}

// Null when the format is playable, else why not.
const char* unplayable(const Format& format) {
    if (format.tag != kFormatPcm) return "not PCM";
    if (format.channels != 1 && format.channels != 2) return "neither mono nor stereo";
    if (format.bits != 8 && format.bits != 16) return "neither 8 nor 16 bits per sample";
    if (format.rate == 0 || format.rate > kHighestRate) return "no sample rate from 1 to 768000 Hz";
    return nullptr;
}

// Walks the RIFF chunks; the reason for a failure, or null with `sound` filled.
const char* parse(const std::vector<std::uint8_t>& bytes, PcmSound& sound) {
    const std::uint8_t* data = bytes.data();
    std::size_t size = bytes.size();
    if (size < 12 || !is(data, "RIFF") || !is(data + 8, "WAVE")) return "no RIFF/WAVE header";
    bool haveFormat = false;
    Format format;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        std::uint32_t length = u32(chunk + 4);
        if (length > size - pos - 8) return "truncated";
        if (is(chunk, "fmt ")) {
            if (length < 16) return "format chunk too short";
            format = readFormat(chunk + 8, length);
            haveFormat = true;
        } else if (is(chunk, "data")) {
            if (!haveFormat) return "data before the format chunk";
            if (const char* why = unplayable(format)) return why;
            std::size_t frameBytes = static_cast<std::size_t>(format.channels) * format.bits / 8;
            std::size_t usable = length / frameBytes * frameBytes;
            if (usable == 0) return "no samples";
            sound.channels = format.channels;
            sound.sampleRate = static_cast<int>(format.rate);
            sound.bitsPerSample = format.bits;
            sound.samples.assign(chunk + 8, chunk + 8 + usable);
            return nullptr;
        }
        pos += 8 + static_cast<std::size_t>(length) + (length & 1);  // chunks are padded to even sizes
    }
    return haveFormat ? "no data chunk" : "truncated";
}

}  // namespace

bool decodeWav(const std::vector<std::uint8_t>& bytes, const std::string& name, PcmSound& sound) {
    if (const char* why = parse(bytes, sound)) {
        logTagged("audio", "cannot play \"%s\" as WAV: %s", name.c_str(), why);
        return false;
    }
    return true;
}

}  // namespace engine
