/*
 * Builds a page of text as a scene with one InfoLayer in it. init lays the background and starts
 * listening for keys and touches, then createScene stores the back action and adds the text. A
 * lifted finger and a released key both end in back(), which runs that action. The variant with a
 * picture reuses createScene and adds the picture on top.
 */
#include "ui/info_layer.h"

#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/text/label.h"
#include "ui/fondo_layer.h"

using engine::Vec2;

namespace {

const char* const kFont = "Font/Roboto-Bold.ttf";
constexpr float kBodySize = 37;
constexpr float kBodyMargin = 50;

}  // namespace

engine::Scene* InfoLayer::createScene(std::string text, engine::Color3B colour, const Action& backAction) {
    engine::Scene* scene = engine::Scene::create();
    InfoLayer* layer = engine::initAndAutorelease(new InfoLayer());
    // The caller gets a scene even when the layer could not be made, but then it holds no text and
    // no back action.
    if (!layer) return scene;
    scene->addChild(layer);
    layer->backAction_ = backAction;

    engine::TTFConfig config;
    config.fontFilePath = kFont;
    config.fontSize = kBodySize;
    // The lines are 50 points narrower than the visible area, cut to whole points: a width of 1024
    // gives 974.
    const int lineWidth = static_cast<int>(VisibleRect::getVisibleRect().size.width - kBodyMargin);
    engine::Label* body = engine::Label::createWithTTF(config, text, engine::TextHAlignment::LEFT, lineWidth);
    body->setColor(colour);
    body->setPosition(VisibleRect::center() + Vec2(0, 50));
    layer->addChild(body);
    // Its lines wrap at the visible width on every frame.
    onRefit(body, [body] {
        // Repeats the calculation made at build time, including the cut to whole points, so both
        // wrap alike for the same width.
        body->setMaxLineWidth(static_cast<float>(static_cast<int>(VisibleRect::getVisibleRect().size.width - kBodyMargin)));
    });
    return scene;
}

engine::Scene* InfoLayer::createSceneFondo(std::string text, engine::Color3B colour, std::string image,
                                           const Action& backAction) {
    engine::Scene* scene = createScene(std::move(text), colour, backAction);
    // The picture is a sibling of the layer, not its child, and stands in front of the text. If it
    // cannot be loaded, the page appears with the text alone.
    if (engine::Sprite* picture = engine::Sprite::create(image)) {
        picture->setPosition(VisibleRect::center());
        scene->addChild(picture, kZPicture);
    }
    return scene;
}

bool InfoLayer::init() {
    if (!Layer::init()) return false;
    FondoLayer::insertFondo(this, "Juego/fondo.png");
    listenForKeys();
    listenForTouches(true);
    return true;
}

// Returning true is what brings the matching onTouchEnded; with false a tap would not leave the
// page.
bool InfoLayer::onTouchBegan(engine::Touch*) { return true; }

void InfoLayer::onTouchEnded(engine::Touch*) { back(); }

// The key is only logged, not tested, so every key leaves the page.
void InfoLayer::onKeyReleased(engine::KeyCode key) {
    engine::log("salir %d", static_cast<int>(key));
    engine::log("salir");
    back();
}

void InfoLayer::back() {
    // Callers always hand one over; an empty action leaves the screen where it is.
    if (backAction_) backAction_();
}
