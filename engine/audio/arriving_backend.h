#pragma once
// An audio backend whose device is opened on a worker thread when the platform says so: opening
// a device can take long, and the first screens need none. Until the device has arrived
// everything is silent and nothing waits: effects played meanwhile are not heard, while the
// preloads, the volumes and the music asked for are kept and handed over at the first call
// that finds it open. A device that fails to open arrives as null, and everything stays silent.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/audio_engine.h"

namespace engine {

class ArrivingBackend : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    // `opener` runs on the worker: it must touch nothing the frame loop uses.
    explicit ArrivingBackend(Opener opener) : opener_(std::move(opener)) {}
    ~ArrivingBackend() override;
    ArrivingBackend(const ArrivingBackend&) = delete;
    ArrivingBackend& operator=(const ArrivingBackend&) = delete;

    // Starts opening the device; later calls do nothing.
    void open();

    bool preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    bool isBackgroundMusicPlaying() const override;

private:
    struct Music {
        std::string path;
        bool loop;
    };
    AudioBackend* arrived() const;
    void handOver(std::unique_ptr<AudioBackend> backend) const;

    Opener opener_;
    // Mutable: a question about the music may be the call that finds the device open.
    mutable std::future<std::unique_ptr<AudioBackend>> opening_;
    mutable std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> preloads_;
    std::optional<Music> music_;
    float effectsVolume_ = 1, musicVolume_ = 1;
};

}  // namespace engine
