/*
 * Decodes the input as a WAV sound in memory, ignoring the outcome.
 */
#include "engine/audio/audio_decoder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PcmSound sound;
    engine::decodeWav(fuzz::bytes(data, size), "fuzz.wav", sound);
    return 0;
}
