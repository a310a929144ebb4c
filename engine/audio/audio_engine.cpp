/*
 * Passes the game's sound requests to the installed backend, after turning file names into full
 * paths. A name that cannot be resolved stops here and never reaches the backend. Without a
 * backend, requests to play, preload or stop are dropped, but volumes are still remembered and
 * given to the next backend installed.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

namespace {

// The file's full path; "" (logged once per name) when no search path holds it.
std::string resolve(const std::string& file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    static std::set<std::string> reported;
    // insert() reports true only for a new name, so a missing sound requested every frame logs one
    // line. Names stay in the set for the rest of the process.
    if (path.empty() && reported.insert(file).second) logTagged("audio", "\"%s\" not found", file.c_str());
    return path;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Ownership moves here and any previous backend is destroyed. Only the volumes carry over;
    // preloads and music must be asked for again.
    backend_ = std::move(backend);
    if (!backend_) return;
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!backend_) return;
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!backend_) return 0;
    std::string path = resolve(file);
    return path.empty() ? 0 : backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned id) {
    if (backend_) backend_->stopEffect(id);
}

// Volumes are kept to 0..1: louder than the file would clip.
void AudioEngine::setEffectsVolume(float volume) {
    // The clamped value is what is stored, so after a request for 1.5 the getter returns 1.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!backend_) return;
    std::string path = resolve(file);
    if (!path.empty()) backend_->playBackgroundMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (backend_) backend_->stopBackgroundMusic(releaseData);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setBackgroundMusicVolume(musicVolume_);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_ && backend_->isBackgroundMusicPlaying(); }

}  // namespace engine
