#pragma once
// The recorded reading of every kana of the table ("Voice/h01_0.ogg" for the Hiragana of row 1,
// position 0; "k..." for Katakana), played like a sound effect: silent when the player has
// switched sounds off, and never waited for.
#include <string>

// The recording of a kana; "" when the kind is not a syllabary or the position has no kana.
std::string kanaVoiceFile(int kind, int row, int position);

// Speaks the kana at full effects volume, with the log line "voice: <kana> <file>".
void speakKana(int kind, int row, int position);
