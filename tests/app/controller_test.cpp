// Every change of screen: the click, the fresh target screen and the way it comes in.
#include <string>
#include <vector>

#include "app/controller.h"
#include "base/globals.h"
#include "engine/base/log.h"
#include "engine/files/key_value_store.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/transition.h"
#include "modes/level_menu_quiz.h"
#include "services/sound.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording_audio.h"

namespace {

using engine::TransitionFlipX;

// Prepares what the screens and the click need, then starts from an empty scene with an empty
// audio record, so that whatever a test finds there comes from its own calls.
class ControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The click is looked up by name in the sound list; with the list empty no play would be
        // recorded.
        Sound::preLoadSound();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/botonesMenu.plist");
        nGameMode = 1;
        nLevelActivo = 1;
        LevelMenuTest::incicializacion();
        runScene(engine::Scene::create());
        // Drops what the set-up itself recorded, such as the preloads.
        audio_->clear();
    }
    std::vector<std::string> plays() const { return audio_->eventsStartingWith("play "); }

    testing_support::RecordingAudio::Installed audio_;
};

// Looks at direct children only. As screen is a std::string, the comparison is by text and not by
// pointer.
bool holdsScreen(const engine::Scene* scene, const std::string& screen) {
    for (const engine::Node* child : scene->getChildren())
        if (screen == child->className()) return true;
    return false;
}

// One row of expectations: the state to play, the class name of the screen it must bring, how that
// screen comes in, and whether exactly one click or none is heard.
struct StateCase {
    ControllerState state;
    const char* screen;
    const char* transition;  // "" for a plain replacement
    bool click;
};

TEST_F(ControllerTest, EveryStateBuildsItsScreenWithItsClickAndTransition) {
    const StateCase cases[] = {
        {CS_MAIN_MENU, "mainMenu", "", true},
        {CS_GAME_LAYER, "GameLayer", "", true},
        {CS_OPTIONS, "OpcionesLayer", "TransitionFlipX", true},
        {CS_GAME_LAYER_FADE, "GameLayer", "TransitionFade", true},
        {CS_MAIN_MENU_FLIP, "mainMenu", "TransitionFlipX", true},
        {CS_LEVEL_MENU_LIST, "LevelMenuList", "", true},
        {CS_LEARN_GAME, "LearnGame", "", true},
        {CS_LEVEL_MENU_LEARN, "LevelMenuLearn", "", true},
        {CS_LEVEL_MENU_TEST, "LevelMenuTest", "", false},
        {CS_GAME_LAYER_2, "GameLayer", "", true},
        {CS_REVIEW, "ReviewRound", "", false},
        {CS_PROGRESS, "ProgressScreen", "", true},
        {CS_LISTEN_TEST, "ListenTest", "", false},
        {CS_LOOK_ALIKES, "LookAlikeDrill", "", false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        // Forgets the previous state's click, so the count below belongs to this state alone.
        audio_->clear();
        controller::Play(c.state, GT_STANDARD);
        const std::vector<std::string> clicks = plays();
        // An assertion rather than an expectation, because clicks[0] is read next and must exist.
        ASSERT_EQ(clicks.size(), c.click ? 1u : 0u);
        if (c.click) {
            EXPECT_NE(clicks[0].find("Sound/boton.wav"), std::string::npos) << clicks[0];
        }
        // Play only queues the new scene; it becomes the running one with the next frame.
        frames(1);
        engine::Scene* running = engine::Director::instance().getRunningScene();
        ASSERT_NE(running, nullptr);
        // While a transition lasts, it is itself the running scene, so its class name tells which
        // kind was used.
        EXPECT_EQ(std::string(running->className()), c.transition[0] ? c.transition : "Scene");
        auto* transition = dynamic_cast<engine::TransitionScene*>(running);
        // The target screen sits inside the transition's incoming scene until the hand-over, so
        // that scene is searched instead of the running one.
        EXPECT_TRUE(holdsScreen(transition ? transition->getInScene() : running, c.screen));
        if (auto* flip = dynamic_cast<TransitionFlipX*>(running)) {
            EXPECT_FLOAT_EQ(flip->getDuration(), 0.3f);
            // The two flips mirror each other: the options come in right over, the main menu left
            // over.
            EXPECT_EQ(flip->getOrientation(), c.state == CS_OPTIONS ? TransitionFlipX::Orientation::RIGHT_OVER
                                                                    : TransitionFlipX::Orientation::LEFT_OVER);
        }
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(running)) {
            EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
            EXPECT_EQ(fade->getColor(), engine::Color3B(255, 255, 255));
        }
        // 0.6 s outlasts both the 0.3 s flip and the 0.5 s fade.
        advance(0.6f);  // let a transition hand over before the next state
        // Repeats the set-up's initialisation after the test menu was opened, so the remaining
        // states start from the same values.
        if (c.state == CS_LEVEL_MENU_TEST) LevelMenuTest::incicializacion();
    }
}

TEST_F(ControllerTest, WithSoundsOffTheScreenStillChanges) {
    // This is a toggle, so the test relies on sounds being on beforehand, as they are while the
    // switch is unset.
    Sound::Sound_ON_OFF();
    controller::Play(CS_LEVEL_MENU_LIST, GT_STANDARD);
    frames(1);
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(holdsScreen(engine::Director::instance().getRunningScene(), "LevelMenuList"));
}

TEST_F(ControllerTest, AStateOutsideTheTableIsIgnoredWithALogLine) {
    engine::Scene* before = engine::Director::instance().getRunningScene();
    // The table above has fourteen rows; -1 and 14 are the values just outside 0 to 13.
    for (int value : {-1, 14}) {
        SCOPED_TRACE(value);
        engine::LogCapture log;
        controller::Play(static_cast<ControllerState>(value), GT_STANDARD);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(plays().empty());
        // No scene may even be queued; the frame run after the loop then confirms that the old
        // scene stays.
        EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
    }
    frames(1);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), before);
}

}  // namespace
