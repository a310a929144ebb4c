#include "app/splash_layer.h"

#include "base/backdrop.h"
#include "base/globals.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace {

constexpr int kSplashZOrder = 100000;
constexpr int kLogoZOrder = -300;
constexpr const char* kEndKey = "gameLogicTiempoFin";

}  // namespace

SplashLayer* SplashLayer::create() { return engine::initAndAutorelease(new SplashLayer()); }

engine::Scene* SplashLayer::scene(const std::string& image, const Action& endAction) {
    engine::Scene* scene = engine::Scene::create();
    SplashLayer* layer = create();
    scene->addChild(layer);
    layer->onFinish = endAction;
    insertSplash(layer, image);
    return scene;
}

void SplashLayer::insertSplash(engine::Node* parent, const std::string& image) {
    if (!fin_Splash) return;
    fin_Splash = false;
    SplashLayer* logoLayer = create();
    parent->addChild(logoLayer, kSplashZOrder);
    // A missing logo leaves the layer empty; the start-up goes on all the same. The logo's
    // texture stays out of the cache: it is shown once and goes with its sprite.
    engine::Texture* texture = engine::Texture::createWithImageFile(image);
    if (engine::Sprite* logo = texture ? engine::Sprite::createWithTexture(texture) : nullptr) {
        coverFrame(logoLayer, logo, kLogoZOrder);
    }
    logoLayer->schedule([logoLayer](float dt) { logoLayer->gameLogicTiempoFin(dt); }, 0, kEndKey);
}

void SplashLayer::onEnter() {
    Layer::onEnter();
    enteredOnFrame_ = engine::Director::instance().getTotalFrames();
}

void SplashLayer::gameLogicTiempoFin(float /*dt*/) {
    // The update of the frame the splash entered on comes before that frame's drawing.
    if (engine::Director::instance().getTotalFrames() == enteredOnFrame_) return;
    // Once only, even if the end action leaves the splash in place.
    unschedule(kEndKey);
    auto* outer = dynamic_cast<SplashLayer*>(getParent());
    if (!outer || !outer->onFinish) {
        engine::log("SplashLayer: no end action to run");
        return;
    }
    const Action finish = outer->onFinish;
    // The logo has been seen: its pixels go before the start-up loads the rest.
    removeAllChildren();
    finish();
}
