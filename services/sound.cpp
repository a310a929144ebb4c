/*
 * Plays effects and music by their list names, subject to two stored switches. A preload call
 * fills one of the global maps from its list file, and the play calls look names up there, so a
 * name played before the preload is not found. The switches are read from the key-value store at
 * each use, so a toggle counts from the next play on.
 */
#include "services/sound.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"

engine::ValueMap pDictionarySoundList;
engine::ValueMap pDictionaryMusicList;

namespace {

// The stored flags mean "off": true silences, and a key never written reads as false, so sound and
// music start switched on.
constexpr const char* kSoundOffKey = "SONIDO";
constexpr const char* kMusicOffKey = "MUSICA";
// Both lists are preloaded by this field and effects also play by it, whereas playMusic reads
// "FileName".
constexpr const char* kPreloadFileKey = "FileNameAndroid";
constexpr float kMusicVolume = 1.5f;

std::string textField(const engine::Value& entry, const char* key) {
    const engine::ValueMap& fields = entry.asValueMap();
    const auto field = fields.find(key);
    return field == fields.end() ? "" : field->second.asString();
}

// Reads `listFile` into `list` and preloads every entry's file as an effect.
void preloadList(const char* listFile, const char* kind, engine::ValueMap& list) {
    engine::log("preload %s*************************", kind);
    // The assignment replaces the whole map, so a second preload drops the entries of the first.
    // Entries without a file stay in the map and are only left out of the preloading.
    list = engine::FileUtils::instance().getValueMapFromFile(listFile);
    for (const auto& [name, entry] : list) {
        const std::string file = textField(entry, kPreloadFileKey);
        if (file.empty()) {
            engine::log("%s: \"%s\" names no file; skipped", listFile, name.c_str());
            continue;
        }
        engine::log("%15s -- %s", name.c_str(), file.c_str());
        engine::AudioEngine::instance().preloadEffect(file);
    }
    engine::log("end preload %s*************************\n", kind);
}

// The file under `fileKey` of the entry `name`; "" with a log line when there is none.
std::string fileOf(const engine::ValueMap& list, const std::string& name, const char* fileKey) {
    const auto entry = list.find(name);
    const std::string file = entry == list.end() ? "" : textField(entry->second, fileKey);
    if (file.empty()) engine::log("Sound: no %s for \"%s\"; nothing plays", fileKey, name.c_str());
    return file;
}

bool isOff(const char* key) { return engine::KeyValueStore::instance().getBoolForKey(key, false); }

// Stores the negation of `key` and returns its old value.
bool toggle(const char* key) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const bool old = store.getBoolForKey(key, false);
    store.setBoolForKey(key, !old);
    return old;
}

}  // namespace

void Sound::preLoadSound() { preloadList("Sound/SoundList.plist", "sound", pDictionarySoundList); }

void Sound::playSound(std::string name, float volume) {
    if (isOff(kSoundOffKey)) return;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The volume goes to the engine's effects setting rather than to this one play, and it changes
    // even when the name is then not found.
    audio.setEffectsVolume(volume);
    const std::string file = fileOf(pDictionarySoundList, name, kPreloadFileKey);
    if (!file.empty()) audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void Sound::Sound_ON_OFF() { toggle(kSoundOffKey); }

bool Sound::isSoundON() { return !isOff(kSoundOffKey); }

void Sound::preLoadMusic() { preloadList("Music/MusicList.plist", "Music", pDictionaryMusicList); }

void Sound::playMusic(std::string name) {
    if (isOff(kMusicOffKey)) return;
    const std::string file = fileOf(pDictionaryMusicList, name, "FileName");
    if (file.empty()) return;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.playBackgroundMusic(file, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
}

void Sound::Music_ON_OFF(std::string name) {
    // The switch must flip before playMusic, which reads the same flag and would return at once
    // while it still said "off". If the flag was true, it is now false and the music starts.
    const bool wasOff = toggle(kMusicOffKey);
    if (wasOff)
        playMusic(name);
    else
        engine::AudioEngine::instance().stopBackgroundMusic(false);
}

bool Sound::isMusicON() { return !isOff(kMusicOffKey); }
