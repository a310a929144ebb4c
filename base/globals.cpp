// Every process-wide variable of the game, with the value it has at launch.
#include "base/globals.h"

int nGameMode = 0;
int nLevelActivo = 0;
int nLevelActivoMax = 0;
int scoreCounter = 0;
int totalCoins = 0;
int num_aciertos = 0;
int numPregunta = 0;
std::vector<int> vPreguntas;
bool g_color = false;
bool fin_Splash = true;
