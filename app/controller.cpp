/*
 * Turns a state into a running scene. Play checks the range, lets buildTarget make the screen,
 * wraps it with withTransition and hands the result to the director. Both helpers switch on the
 * same state: several states build the same screen and differ only in how it comes in, as
 * CS_GAME_LAYER and CS_GAME_LAYER_FADE do. When no target is built, Play returns before the
 * replacement, so the current screen stays.
 */
#include "app/controller.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/transition.h"
#include "modes/game_layer.h"
#include "modes/learn_game.h"
#include "modes/level_menu_learn.h"
#include "modes/level_menu_list.h"
#include "modes/level_menu_quiz.h"
#include "modes/listen_quiz.h"
#include "modes/look_alike_drill.h"
#include "modes/main_menu.h"
#include "modes/progress_screen.h"
#include "modes/review_round.h"
#include "services/sound.h"
#include "ui/opciones_layer.h"

using engine::Scene;
using engine::TransitionFlipX;

namespace {

constexpr float kFlipSeconds = 0.3f;
constexpr float kFadeSeconds = 0.5f;

// The switch has no default, so compiler warnings can point out a state added to the enum without
// a screen here. Only GameLayer receives `type`; the other screens ignore it.
Scene* buildTarget(ControllerState state, GameType type) {
    switch (state) {
    case CS_MAIN_MENU:
    case CS_MAIN_MENU_FLIP: return mainMenu::scene();
    case CS_GAME_LAYER:
    case CS_GAME_LAYER_FADE:
    case CS_GAME_LAYER_2: return GameLayer::scene(type);
    // The way back from the options is a callback that enters Play again with the flip state, so
    // the screen turns in RIGHT_OVER and leaves LEFT_OVER.
    case CS_OPTIONS: return OpcionesLayer::createScene([] { controller::Play(CS_MAIN_MENU_FLIP, GT_STANDARD); });
    case CS_LEVEL_MENU_LIST: return LevelMenuList::scene();
    case CS_LEARN_GAME: return LearnGame::scene();
    case CS_LEVEL_MENU_LEARN: return LevelMenuLearn::scene();
    case CS_LEVEL_MENU_TEST: return LevelMenuTest::scene();
    case CS_REVIEW: return ReviewRound::scene();
    case CS_PROGRESS: return ProgressScreen::scene();
    case CS_LISTEN_TEST: return ListenTest::scene();
    case CS_LOOK_ALIKES: return LookAlikeDrill::scene();
    }
    return nullptr;
}

// The way the new screen comes in; the scene itself where it simply replaces the old one.
Scene* withTransition(ControllerState state, Scene* target) {
    switch (state) {
    case CS_OPTIONS: return TransitionFlipX::create(kFlipSeconds, target, TransitionFlipX::Orientation::RIGHT_OVER);
    case CS_MAIN_MENU_FLIP:
        return TransitionFlipX::create(kFlipSeconds, target, TransitionFlipX::Orientation::LEFT_OVER);
    case CS_GAME_LAYER_FADE: return engine::TransitionFade::create(kFadeSeconds, target, engine::Color3B::WHITE);
    default: return target;
    }
}

}  // namespace

void controller::Play(ControllerState state, GameType type) {
    // The bounds are the first and last states of the enum. A state added after CS_LOOK_ALIKES,
    // such as 14, is ignored until the upper bound moves with it.
    if (state < CS_MAIN_MENU || state > CS_LOOK_ALIKES) {
        engine::log("controller: no screen for state %d; ignored", static_cast<int>(state));
        return;
    }
    // A test or review question follows the answer's own sound.
    if (state != CS_LEVEL_MENU_TEST && state != CS_REVIEW && state != CS_LISTEN_TEST && state != CS_LOOK_ALIKES)
        Sound::playSound("BOTON", 1.0f);
    // The click has already been started by now, so it is heard even when the build returns null.
    Scene* target = buildTarget(state, type);
    if (!target) {
        engine::log("controller: the screen of state %d could not be built", static_cast<int>(state));
        return;
    }
    engine::Director::instance().replaceScene(withTransition(state, target));
}
