#pragma once
// Simple audio: effects (preloaded, played with loop, pitch, pan, gain) under one effects
// volume that also reaches effects already playing, and one background music track.
// The backend is chosen by the platform; with no device everything is silent.
#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool preloadEffect(const std::string& path) = 0;
    // Returns an id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

class AudioEngine {
public:
    static AudioEngine& instance();
    // Installs the backend (the platform does, at start); null means silent.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }

    // Names are resolved through FileUtils.
    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const;

private:
    std::unique_ptr<AudioBackend> backend_;
    float effectsVolume_ = 1, musicVolume_ = 1;
};

// Builds the OpenAL backend; null (with one log line) when no audio device can be opened.
std::unique_ptr<AudioBackend> createOpenALBackend();

}  // namespace engine
