// The audio backend on OpenAL: effects decoded once into buffers (cached by path) and played
// on a small pool of sources reused round-robin; the music on a source of its own.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// Effect sources only; the constructor asks for one more, for the music.
constexpr std::size_t kVoices = 16;

// Relies on the decoders delivering one or two channels of 8 or 16 bits; any other value would be
// taken as stereo or 16-bit.
ALenum formatOf(const PcmSound& sound) {
    if (sound.channels == 1) return sound.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return sound.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// A buffer with the file's samples; 0 (logged by the decoder) when it cannot be played.
ALuint makeBuffer(const std::string& path) {
    PcmSound sound;
    if (!loadSound(path, sound)) return 0;
    // OpenAL keeps an error until it is read. Clearing it here makes the check below speak only
    // for this buffer's calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, formatOf(sound), sound.samples.data(), static_cast<ALsizei>(sound.samples.size()),
                 sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        logTagged("audio", "cannot load \"%s\" into the audio device", path.c_str());
        // The failure may have come from alGenBuffers itself, in which case there is no buffer to
        // delete.
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// A paused source counts as busy, so it is not taken for a new effect while others are free. The
// state starts as stopped, so a failed query reads as not busy.
bool isBusy(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// OpenAL refuses to delete a buffer still attached to a source, and to change the buffer of a
// playing one, hence stop, detach, delete. The caller's handle is zeroed, so a second call deletes
// nothing.
void detachAndDelete(ALuint source, ALuint& buffer) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (buffer) alDeleteBuffers(1, &buffer);
    buffer = 0;
}

// Owns the device, the context and everything made in them. Effect buffers are shared by the
// voices and live until the backend is destroyed, while the music buffer belongs to the music
// source alone and is replaced with the track.
class OpenALBackend : public AudioBackend {
public:
    OpenALBackend(ALCdevice* device, ALCcontext* context);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    bool preloadEffect(const std::string& path) override { return buffer(path) != 0; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    bool isBackgroundMusicPlaying() const override { return musicSource_ && isBusy(musicSource_); }

private:
    struct Voice {
        ALuint source;
        // Stays set after the effect ends, until the voice is taken again; 0 before first use.
        unsigned id;
        float gain;  // the effect's own gain; the source plays gain x effects volume
    };
    ALuint buffer(const std::string& path);
    Voice* takeVoice();

    ALCdevice* device_;
    ALCcontext* context_;
    std::map<std::string, ALuint> buffers_;  // 0 marks a file that cannot be played: tried once
    std::vector<Voice> voices_;
    std::size_t nextVoice_ = 0;
    unsigned lastId_ = 0;
    float effectsVolume_ = 1;
    ALuint musicSource_ = 0, musicBuffer_ = 0;
    std::string musicPath_;
};

// The context must already be current, since sources are created in it. The first source goes to
// the music, so a device with few sources gives up effect voices before music.
OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alGetError();
    for (std::size_t i = 0; i <= kVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;  // fewer voices on a small device
        if (i == 0) {
            musicSource_ = source;
        } else {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // positions are pans around the listener
            voices_.push_back({source, 0, 1});
        }
    }
}

// Sources go before the effect buffers, which cannot be deleted while attached. The context is
// released before it is destroyed, and the device is closed last, once nothing uses it.
OpenALBackend::~OpenALBackend() {
    for (const Voice& voice : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    if (musicSource_) {
        detachAndDelete(musicSource_, musicBuffer_);
        alDeleteSources(1, &musicSource_);
    }
    for (auto& entry : buffers_) {
        if (entry.second) alDeleteBuffers(1, &entry.second);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenALBackend::buffer(const std::string& path) {
    auto found = buffers_.find(path);
    // The first use of a path reads and decodes the file within this call; preloading moves that
    // cost away from the first play.
    if (found == buffers_.end()) found = buffers_.emplace(path, makeBuffer(path)).first;
    return found->second;
}

// A voice that is not playing, looking round from the one after the last taken; when all are
// busy, the next in turn (the longest playing) is cut off.
OpenALBackend::Voice* OpenALBackend::takeVoice() {
    if (voices_.empty()) return nullptr;
    // With 16 voices, taking voice 15 leaves nextVoice_ at 16, and the remainder brings the search
    // back to voice 0. If the loop finds none free, this starting voice stays chosen.
    std::size_t chosen = nextVoice_ % voices_.size();
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        std::size_t index = (nextVoice_ + k) % voices_.size();
        if (!isBusy(voices_[index].source)) {
            chosen = index;
            break;
        }
    }
    nextVoice_ = chosen + 1;
    // A voice that was cut off must be stopped before playEffect can give it another buffer.
    alSourceStop(voices_[chosen].source);
    return &voices_[chosen];
}

unsigned OpenALBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    ALuint samples = buffer(path);
    // The samples are checked first, so a file that cannot be played never cuts off a running
    // effect.
    Voice* voice = samples ? takeVoice() : nullptr;
    if (!voice) return 0;
    // Keeps the square root below from getting a negative argument. A pan of 0.6 puts the source
    // at x 0.6, z -0.8, which is distance 1. OpenAL does not position stereo buffers, so the pan
    // affects mono files only.
    pan = std::clamp(pan, -1.0f, 1.0f);
    voice->gain = std::max(gain, 0.0f);
    // The counter can wrap around to 0, which is then skipped.
    if (++lastId_ == 0) ++lastId_;  // 0 means "nothing plays"
    voice->id = lastId_;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(samples));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // OpenAL accepts only positive pitches, so zero and negative ones become 0.01.
    alSourcef(voice->source, AL_PITCH, std::max(pitch, 0.01f));
    // On the unit circle in front of the listener: equal loudness across the pan range.
    alSource3f(voice->source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    alSourcef(voice->source, AL_GAIN, voice->gain * effectsVolume_);
    alSourcePlay(voice->source);
    return voice->id;
}

// An id whose voice has since been reused matches nothing, so a late stop cannot silence the newer
// effect.
void OpenALBackend::stopEffect(unsigned id) {
    for (const Voice& voice : voices_) {
        if (id != 0 && voice.id == id) alSourceStop(voice.source);
    }
}

void OpenALBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Each voice's own gain is kept apart so the product can be redone: gain 0.5 at volume 0.4
    // plays at 0.2, and at volume 1 returns to 0.5.
    for (const Voice& voice : voices_) alSourcef(voice.source, AL_GAIN, voice.gain * volume);
}

void OpenALBackend::playBackgroundMusic(const std::string& path, bool loop) {
    if (!musicSource_) return;
    // Asking for the loaded track again reuses its buffer and restarts it from the beginning.
    // Another track drops the old buffer before loading, so a failed load leaves silence.
    if (path != musicPath_ || !musicBuffer_) {
        detachAndDelete(musicSource_, musicBuffer_);
        musicBuffer_ = makeBuffer(path);
        // Unlike effects, a failed track is not remembered, so the next request tries the file
        // again.
        musicPath_ = musicBuffer_ ? path : "";
        if (!musicBuffer_) return;
        alSourcei(musicSource_, AL_BUFFER, static_cast<ALint>(musicBuffer_));
    }
    alSourcei(musicSource_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourceRewind(musicSource_);
    alSourcePlay(musicSource_);
}

// Without releaseData the decoded track stays attached, and playing the same path again needs no
// decoding.
void OpenALBackend::stopBackgroundMusic(bool releaseData) {
    if (!musicSource_) return;
    alSourceStop(musicSource_);
    if (releaseData) {
        detachAndDelete(musicSource_, musicBuffer_);
        musicPath_.clear();
    }
}

void OpenALBackend::setBackgroundMusicVolume(float volume) {
    if (musicSource_) alSourcef(musicSource_, AL_GAIN, volume);
}

void reportSilence() {
    static bool reported = false;
    if (!reported) logTagged("audio", "no audio device, running silent");
    reported = true;
}

}  // namespace

// The context is made current before the backend is built, because its constructor creates
// sources. On failure whatever was opened is closed again, context before device; on success the
// backend takes over both.
std::unique_ptr<AudioBackend> createOpenALBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        reportSilence();
        return nullptr;
    }
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace engine
