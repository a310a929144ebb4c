#pragma once
// Process-wide state that travels between screens (each screen is built anew on every visit).
// Touched only on the frame-loop thread; none of it is stored: each launch starts afresh.
#include <vector>

extern int nGameMode;        // the syllabary chosen on the main menu: 1 Hiragana, 2 Katakana
extern int nLevelActivo;     // the level being played, 1 to 27
extern int nLevelActivoMax;  // the highest unlocked level of the current syllabary
extern int scoreCounter;     // the matching game's score
extern int totalCoins;       // running total of rewarded-ad amounts
extern int num_aciertos;     // test questions answered right at the first touch
extern int numPregunta;      // index of the current test question
extern std::vector<int> vPreguntas;  // the running test's questions (vowel positions)
extern bool g_color;         // colour hints on the cards' backs
extern bool fin_Splash;      // the splash has not been placed yet in this process
