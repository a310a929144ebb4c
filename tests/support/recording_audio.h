/*
 * Lets a test check which sounds and music the game asked for, without sound hardware. Creating an
 * Installed hands a recorder to the audio engine; each play, preload, volume or music request that
 * then reaches it becomes one string in a single list, in call order. The test reads that list
 * through the Installed object, whole or filtered by prefix, and may empty it between steps.
 */
#pragma once
// An audio backend that plays nothing and writes down what it was asked, as lines like
// "play Sound/boton.wav loop=0 pitch=1 pan=0 gain=1" or "volume 0.3".
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace testing_support {

class RecordingAudio : public engine::AudioBackend {
public:
    // Installs a recorder into the engine's audio for the lifetime of this object.
    class Installed {
    public:
        Installed() {
            auto backend = std::make_unique<RecordingAudio>();
            // The raw pointer is taken before the move, which leaves `backend` null. From then on
            // the engine owns the recorder and this object only looks at it.
            recorder_ = backend.get();
            engine::AudioEngine::instance().setBackend(std::move(backend));
        }
        ~Installed() { engine::AudioEngine::instance().setBackend(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        RecordingAudio& operator*() const { return *recorder_; }
        RecordingAudio* operator->() const { return recorder_; }

    private:
        RecordingAudio* recorder_;
    };

    bool preloadEffect(const std::string& path) override {
        record("preload " + path);
        return true;
    }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        std::ostringstream line;
        line << "play " << path << " loop=" << loop << " pitch=" << pitch << " pan=" << pan << " gain=" << gain;
        record(line.str());
        // Every sound gets the same id, and stopEffect records nothing, so stops of effects leave
        // no trace in the events.
        return 1;
    }
    void stopEffect(unsigned) override {}
    void setEffectsVolume(float volume) override { record("volume " + number(volume)); }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        record("music " + path + " loop=" + (loop ? "1" : "0"));
    }
    void stopBackgroundMusic(bool releaseData) override { record(std::string("stop music release=") + (releaseData ? "1" : "0")); }
    void setBackgroundMusicVolume(float volume) override { record("music volume " + number(volume)); }
    // Stays false even after playBackgroundMusic.
    bool isBackgroundMusicPlaying() const override { return false; }

    const std::vector<std::string>& events() const { return events_; }
    // The events that start with `prefix`.
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& event : events_)
            if (event.rfind(prefix, 0) == 0) found.push_back(event);
        return found;
    }
    void clear() { events_.clear(); }

private:
    // Stream formatting drops trailing zeros, giving "0.3" where std::to_string would give
    // "0.300000".
    static std::string number(float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    void record(std::string event) { events_.push_back(std::move(event)); }
    std::vector<std::string> events_;
};

}  // namespace testing_support
