// stb_vorbis is compiled once, in engine/render/stb_impl.cpp; here only its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_decoder.h"
#include "engine/base/log.h"

namespace engine {

bool decodeOgg(const std::vector<std::uint8_t>& bytes, const std::string& name, PcmSound& sound) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames = -1;
    if (!bytes.empty() && bytes.size() <= INT_MAX) {
        frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    }
    const char* why = frames <= 0 ? "not Ogg Vorbis, or no samples"
                      : (channels != 1 && channels != 2) ? "neither mono nor stereo"
                                                          : nullptr;
    if (why) {
        std::free(output);
        logTagged("audio", "cannot play \"%s\" as Ogg Vorbis: %s", name.c_str(), why);
        return false;
    }
    sound.channels = channels;
    sound.sampleRate = rate;
    sound.bitsPerSample = 16;
    std::size_t byteCount = static_cast<std::size_t>(frames) * channels * sizeof(short);
    sound.samples.resize(byteCount);
    std::memcpy(sound.samples.data(), output, byteCount);
    std::free(output);
    return true;
}

}  // namespace engine
