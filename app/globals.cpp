// Every process-wide variable of the game, with the value it has at launch.
#include "app/globals.h"

#include "app/visible_rect.h"
#include "kana/symbol.h"
#include "services/ad_listener.h"
#include "services/sound.h"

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

Symbol* Symbol::pInstance_ = nullptr;

// BotonesLayer's pLayer_ (null), isLayerPublicidad (false) and text_publicar (empty) are
// defined with their class in ui/botones_layer.cpp.

engine::ValueMap pDictionarySoundList;
engine::ValueMap pDictionaryMusicList;

engine::Rect VisibleRect::s_visibleRect;

int countInterstitial = 0;
