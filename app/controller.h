#pragma once
// Every change of screen goes through controller::Play: click sound, a fresh target scene,
// the transition the state asks for, and the engine's replacement of the running scene.
#include "engine/scene/layer.h"

enum ControllerState {
    CS_MAIN_MENU = 0,
    CS_GAME_LAYER = 1,
    CS_OPTIONS = 2,
    CS_GAME_LAYER_FADE = 3,
    CS_MAIN_MENU_FLIP = 4,
    CS_LEVEL_MENU_LIST = 5,
    CS_LEARN_GAME = 6,
    CS_LEVEL_MENU_LEARN = 7,
    CS_LEVEL_MENU_TEST = 8,
    CS_GAME_LAYER_2 = 9,
    CS_REVIEW = 10,    // the review round's question (a new screen per question)
    CS_PROGRESS = 11,  // the kana chart of what is known
    CS_LISTEN_TEST = 12,  // the listening test's question (a new screen per question)
    CS_LOOK_ALIKES = 13,  // the look-alike drill's question (a new screen per question)
};

enum GameType { GT_STANDARD = 0 };

class controller : public engine::Layer {
public:
    // A state outside 0 to 13 is ignored with a log line.
    static void Play(ControllerState state, GameType type);
};
