/*
 * Reads a whole sound file and picks the decoder by content, not extension; whatever lacks the Ogg
 * marker goes to the WAV decoder.
 */
#include "engine/audio/audio_decoder.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

bool loadSound(const std::string& path, PcmSound& sound) {
    std::vector<std::uint8_t> bytes = FileUtils::instance().getData(path);
    if (bytes.empty()) {
        logTagged("audio", "cannot read \"%s\"", path.c_str());
        return false;
    }
    // The size test keeps memcmp inside files shorter than four bytes.
    bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    return ogg ? decodeOgg(bytes, path, sound) : decodeWav(bytes, path, sound);
}

}  // namespace engine
