/*
 * Decodes the input as an Ogg sound in memory, ignoring the outcome.
 */
#include "engine/audio/audio_decoder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PcmSound sound;
    engine::decodeOgg(fuzz::bytes(data, size), "fuzz.ogg", sound);
    return 0;
}
