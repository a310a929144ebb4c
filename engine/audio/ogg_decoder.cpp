// stb_vorbis is compiled once, in engine/render/stb_impl.cpp; here only its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/vorbis_comments.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// stb_vorbis leaks part of its setup on some damaged files unless it works in memory of ours,
// which it never frees itself; this is well above what any file's codebooks need.
constexpr std::size_t kDecoderMemory = std::size_t(2) << 20;
constexpr unsigned kHighestRate = 768000;

// stb_vorbis's own conversion to 16 bits overflows an int on the huge values a damaged stream
// decodes to, so its floats are rounded and clamped here.
short sampleOf(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<short>(std::clamp(std::floor(value * 32768.0f + 0.5f), -32768.0f, 32767.0f));
}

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
    std::vector<short> samples;
    if (channels == 1 || channels == 2) {
        float** frame = nullptr;
        for (int got; (got = stb_vorbis_get_frame_float(vorbis, nullptr, &frame)) > 0;)
            for (int i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c) samples.push_back(sampleOf(frame[c][i]));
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
