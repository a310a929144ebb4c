/*
 * Puts a backend that is still being opened behind the ordinary backend interface. Each audio call
 * goes through arrived(), which polls the worker's future without blocking. The first call to find
 * it ready takes the backend and passes on the kept volumes, preloads and music; later calls go
 * straight through. Without open() there is no future, so nothing ever arrives.
 */
#include "engine/audio/arriving_backend.h"

#include <chrono>
#include <utility>

namespace engine {

// A device still opening is waited for: its backend must close on this thread.
ArrivingBackend::~ArrivingBackend() {
    if (opening_.valid()) opening_.wait();
}

void ArrivingBackend::open() {
    // The async policy forces a real thread; a deferred task would never report ready to the poll
    // in arrived().
    if (opener_) opening_ = std::async(std::launch::async, std::move(opener_));
    // A moved-from function has an unspecified value, so it is cleared for the test above to stop
    // a second open.
    opener_ = nullptr;
}

bool ArrivingBackend::preloadEffect(const std::string& path) {
    if (AudioBackend* backend = arrived()) return backend->preloadEffect(path);
    // True here only means the request was kept; a file that cannot be played shows up after the
    // handover.
    preloads_.insert(path);
    return true;
}

unsigned ArrivingBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    AudioBackend* backend = arrived();
    return backend ? backend->playEffect(path, loop, pitch, pan, gain) : 0;
}

void ArrivingBackend::stopEffect(unsigned id) {
    if (AudioBackend* backend = arrived()) backend->stopEffect(id);
}

void ArrivingBackend::setEffectsVolume(float volume) {
    // Stored before asking arrived(), so a handover during this very call already uses the new
    // volume.
    effectsVolume_ = volume;
    if (AudioBackend* backend = arrived()) backend->setEffectsVolume(volume);
}

void ArrivingBackend::playBackgroundMusic(const std::string& path, bool loop) {
    if (AudioBackend* backend = arrived())
        backend->playBackgroundMusic(path, loop);
    else
        music_ = Music{path, loop};
}

void ArrivingBackend::stopBackgroundMusic(bool releaseData) {
    if (AudioBackend* backend = arrived())
        backend->stopBackgroundMusic(releaseData);
    else
        music_.reset();
}

void ArrivingBackend::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    if (AudioBackend* backend = arrived()) backend->setBackgroundMusicVolume(volume);
}

bool ArrivingBackend::isBackgroundMusicPlaying() const {
    const AudioBackend* backend = arrived();
    return backend && backend->isBackgroundMusicPlaying();
}

// Null before the device is open, and for good when it failed to open.
AudioBackend* ArrivingBackend::arrived() const {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        handOver(opening_.get());
    return backend_.get();
}

void ArrivingBackend::handOver(std::unique_ptr<AudioBackend> backend) const {
    backend_ = std::move(backend);
    if (!backend_) return;
    // Volumes go first, so the kept music starts at the volume asked for.
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setBackgroundMusicVolume(musicVolume_);
    for (const std::string& path : preloads_) backend_->preloadEffect(path);
    if (music_) backend_->playBackgroundMusic(music_->path, music_->loop);
}

}  // namespace engine
