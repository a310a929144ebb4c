/*
 * Start-up runs in two stages. The first handler makes sure the director has a view, fits the
 * design area onto it and runs the splash scene. The splash later calls startAction, which loads
 * the shared assets and only then builds the menu scene. The order matters in the first stage:
 * MultiResolucion::inicialization takes the view from the director and gives up when there is
 * none.
 */
#include "app/app_delegate.h"

#include <memory>

#include "app/splash_layer.h"
#include "base/multi_resolucion.h"
#include "engine/base/random.h"
#include "engine/native/ad_plugin.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/text/font_catalog.h"
#include "modes/main_menu.h"
#include "services/sound.h"

namespace {

// One sixtieth of a second, which asks for 60 frames a second.
constexpr float kFrameInterval = 0.016666668f;
constexpr float kDesignWidth = 750;
constexpr float kDesignHeight = 1334;
constexpr const char* kLogo = "Menu/quorvane_logo_Portrait_i6.png";
constexpr const char* kButtonAtlas = "Juego/botonesMenu.plist";

// The view made here when the platform set none; it lives as long as the process.
std::unique_ptr<engine::View> ownView;

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    engine::AdPlugin::init();

    engine::Director& director = engine::Director::instance();
    if (!director.getView()) {
        ownView = std::make_unique<engine::View>("Quorvane");
        // The director gets a plain pointer while ownView keeps the ownership, so ownView must not
        // be reset while the director still uses the view.
        director.setView(ownView.get());
    }
    director.setAnimationInterval(kFrameInterval);

    // Has to precede the splash scene, whose logo is scaled and centred from the visible area that
    // this call sets up.
    MultiResolucion::inicialization(kDesignWidth, kDesignHeight, true);
    director.runWithScene(SplashLayer::scene(kLogo, &AppDelegate::startAction));
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::View::setGLContextAttrs(attrs);
}

void AppDelegate::startPreloads() {
    engine::Texture::preloadImageFile(kLogo);
    engine::SpriteFrameCache::instance().preloadTextureOf(kButtonAtlas);
    engine::preloadFontFile("");
    mainMenu::preload();
}

void AppDelegate::loadStartAssets() {
    Sound::preLoadSound();
    engine::Random::seed(engine::Random::clockSeed());
    // The button factory looks images up here before it tries files.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kButtonAtlas);
}

void AppDelegate::startAction() {
    // Comes before mainMenu::scene() in the next statement, because the menu's buttons are looked
    // up in the atlas loaded here.
    loadStartAssets();
    engine::Director::instance().replaceScene(mainMenu::scene());
}
