/*
 * Drives the options screen through taps and the back key, and checks the sound setting, the
 * privacy link and the way back. The setting is stored inverted: "SONIDO" is true when the sound
 * is off, so the check box, Sound::isSoundON and the stored value must be read with that in mind.
 * Most tests use a back action that only counts and keeps the screen; the last one goes through
 * the real menu and its transitions.
 */
#include "ui/opciones_layer.h"

#include <gmock/gmock.h>

#include "base/visible_rect.h"
#include "engine/files/key_value_store.h"
#include "engine/scene/transition.h"
#include "engine/ui/check_box.h"
#include "modes/main_menu.h"
#include "services/localized_string.h"
#include "services/sound.h"
#include "tests/support/menu_fixture.h"

namespace {

using engine::Vec2;
using menu_test::findFirst;

class OpcionesLayerTest : public menu_test::MenuTest {
protected:
    OpcionesLayer* build() {
        runScene(OpcionesLayer::createScene([this] { ++backs_; }));
        // Null if the running layer is of another type.
        return dynamic_cast<OpcionesLayer*>(runningLayer());
    }
    static Vec2 switchPlace() { return VisibleRect::center() + Vec2(0, 325); }
    int backs_ = 0;
};

TEST_F(OpcionesLayerTest, SwitchShowsTheStoredSettingAndFlipsIt) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const struct {
        const char* name;
        bool storeOff;  // "SONIDO" set to true before the screen is built
    } cases[] = {{"fresh install", false}, {"sound switched off", true}};
    for (const auto& c : cases) {
        if (c.storeOff) store.setBoolForKey("SONIDO", true);
        OpcionesLayer* layer = build();
        engine::CheckBox* box = findFirst<engine::CheckBox>(layer);
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->isSelected(), !c.storeOff) << c.name;
        // Traced for a fresh install: the box starts selected and the key reads false. This tap
        // stores true, turns the sound off and clears the box; the second tap undoes all three.
        // The other case runs the same path from the opposite end.
        tap(switchPlace());
        EXPECT_EQ(store.getBoolForKey("SONIDO"), !c.storeOff) << c.name;
        EXPECT_EQ(Sound::isSoundON(), c.storeOff) << c.name;
        EXPECT_EQ(box->isSelected(), c.storeOff) << c.name;
        tap(switchPlace());
        EXPECT_EQ(store.getBoolForKey("SONIDO"), c.storeOff) << c.name;
        EXPECT_EQ(box->isSelected(), !c.storeOff) << c.name;
        engine::Director::instance().reset();
    }
}

TEST_F(OpcionesLayerTest, BackButtonAndAnyKeyRunTheBackActionOnce) {
    build();
    tap(VisibleRect::leftTop() + Vec2(64, -50));
    EXPECT_EQ(backs_, 1);
    keyBack();
    // The total is 2 because the counting action leaves the screen up: one call from the button
    // and one from the key.
    EXPECT_EQ(backs_, 2);
}

TEST_F(OpcionesLayerTest, PrivacyLinkOpensThePrivacyAddressAndStays) {
    OpcionesLayer* layer = build();
    tap(VisibleRect::rightTop() + Vec2(-30, -25));
    EXPECT_THAT(openedUrls(), testing::ElementsAre(LocalizedString("PrivacyPolicyURL")));
    // The same layer object is still running, so opening the address did not replace the screen.
    EXPECT_EQ(runningLayer(), layer);
    EXPECT_EQ(backs_, 0);
}

TEST_F(OpcionesLayerTest, MenuToOptionsAndBackFlipsBothWays) {
    runScene(mainMenu::scene());
    tap(VisibleRect::left() + Vec2(64, -400));  // the configuration button
    // During the flip, the running scene is the transition itself, not the options scene.
    auto* there = dynamic_cast<engine::TransitionFlipX*>(engine::Director::instance().getRunningScene());
    ASSERT_NE(there, nullptr);
    // Copied now, because this transition is over by the time the way back is compared with it.
    const auto thereOrientation = there->getOrientation();
    // Long enough for the flip to end, after which the options layer is the running one.
    advance(0.4f);
    ASSERT_NE(dynamic_cast<OpcionesLayer*>(runningLayer()), nullptr);
    // Turns the sound off so that the last line can check that the setting is kept after leaving.
    tap(switchPlace());
    keyBack();
    frames(1);
    auto* back = dynamic_cast<engine::TransitionFlipX*>(engine::Director::instance().getRunningScene());
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->getOrientation(), thereOrientation);
    advance(0.4f);
    EXPECT_NE(dynamic_cast<mainMenu*>(runningLayer()), nullptr);
    EXPECT_TRUE(engine::KeyValueStore::instance().getBoolForKey("SONIDO"));
}

}  // namespace
