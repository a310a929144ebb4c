#include "services/kana_voice.h"

#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "kana/symbol.h"
#include "services/sound.h"

std::string kanaVoiceFile(int kind, int row, int position) {
    if (kind != TS_HIRAGANA && kind != TS_KATAKANA) return "";
    if (Symbol::getSymbol(kind, row, position).empty()) return "";
    char file[32];
    std::snprintf(file, sizeof file, "Voice/%c%02d_%d.ogg", kind == TS_HIRAGANA ? 'h' : 'k', row, position);
    return file;
}

void speakKana(int kind, int row, int position) {
    const std::string file = kanaVoiceFile(kind, row, position);
    if (file.empty() || !Sound::isSoundON()) return;
    engine::log("voice: %s %s", Symbol::getSymbol(kind, row, position).c_str(), file.c_str());
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.setEffectsVolume(1.0f);
    // Decoded on first use (a fraction of a millisecond for these few hundred samples a
    // word), so no screen waits for a preload of every kana.
    audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
