// stb_vorbis is compiled once, in engine/render/stb_impl.cpp; here only its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstring>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/vorbis_comments.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// stb_vorbis leaks part of its setup on some damaged files unless it works in memory of ours,
// which it never frees itself; this is well above what any file's codebooks need.
constexpr std::size_t kDecoderMemory = std::size_t(2) << 20;
constexpr int kLongestFrame = 8192;  // samples per channel in one Vorbis frame, at most
constexpr unsigned kHighestRate = 768000;

// The interleaved 16-bit samples, or the reason there are none.
const char* decode(const std::vector<std::uint8_t>& bytes, PcmSound& sound) {
    if (bytes.empty() || bytes.size() > INT_MAX) return "not Ogg Vorbis";
    if (!commentHeaderFits(bytes)) return "a damaged comment header";
    std::vector<char> memory(kDecoderMemory);
    const stb_vorbis_alloc arena{memory.data(), static_cast<int>(memory.size())};
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &arena);
    if (!vorbis) return "not Ogg Vorbis";
    const int channels = stb_vorbis_get_info(vorbis).channels;
    std::vector<short> samples, frame(static_cast<std::size_t>(kLongestFrame) * 2);
    if (channels == 1 || channels == 2) {
        for (int got; (got = stb_vorbis_get_frame_short_interleaved(vorbis, channels, frame.data(),
                                                                     static_cast<int>(frame.size()))) > 0;)
            samples.insert(samples.end(), frame.begin(), frame.begin() + got * channels);
    }
    const unsigned rate = stb_vorbis_get_info(vorbis).sample_rate;
    stb_vorbis_close(vorbis);
    if (channels != 1 && channels != 2) return "neither mono nor stereo";
    if (rate == 0 || rate > kHighestRate) return "no sample rate from 1 to 768000 Hz";
    if (samples.empty()) return "no samples";
    sound.sampleRate = static_cast<int>(rate);
    sound.channels = channels;
    sound.bitsPerSample = 16;
    sound.samples.resize(samples.size() * sizeof(short));
    std::memcpy(sound.samples.data(), samples.data(), sound.samples.size());
    return nullptr;
}

}  // namespace

bool decodeOgg(const std::vector<std::uint8_t>& bytes, const std::string& name, PcmSound& sound) {
    if (const char* why = decode(bytes, sound)) {
        logTagged("audio", "cannot play \"%s\" as Ogg Vorbis: %s", name.c_str(), why);
        return false;
    }
    return true;
}

}  // namespace engine
