#pragma once
// Sound files to PCM samples for the audio backend: WAV (PCM, 8 or 16 bits, mono or stereo)
// and Ogg Vorbis.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Interleaved frames: 8-bit samples unsigned, 16-bit samples signed in the host's byte order.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;
};

// Each returns false, with one log line naming `name`, when the bytes are not a sound it can play.
bool decodeWav(const std::vector<std::uint8_t>& bytes, const std::string& name, PcmSound& sound);
bool decodeOgg(const std::vector<std::uint8_t>& bytes, const std::string& name, PcmSound& sound);
// Reads the file through FileUtils and picks the decoder by the file's first bytes.
bool loadSound(const std::string& path, PcmSound& sound);

}  // namespace engine
