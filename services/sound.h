#pragma once
// Sound effects and music by name from the sound and music lists, with the stored switches.
#include <string>

#include "engine/base/value.h"

extern engine::ValueMap pDictionarySoundList;
extern engine::ValueMap pDictionaryMusicList;

class Sound {
public:
    static void preLoadSound();
    static void playSound(std::string name, float volume);
    static void Sound_ON_OFF();
    static bool isSoundON();
    static void preLoadMusic();
    static void playMusic(std::string name);
    static void Music_ON_OFF(std::string name);
    static bool isMusicON();
};
