#include "base/multi_resolucion.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/draw_node.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"

using engine::ResolutionPolicy;

namespace {

// Wider frames than 3:4 show the portrait game centred at full height, the backgrounds at the
// sides: laid out wider, its rows would spread too far apart to read as one screen.
constexpr float kWidestLayout = 3.0f / 4.0f;

}  // namespace

void MultiResolucion::inicialization(float designWidth, float designHeight, bool exactFit) {
    engine::View* view = engine::Director::instance().getView();
    if (!view) {
        engine::log("MultiResolucion: no view to fit");
        return;
    }
    const engine::Size frame = view->getFrameSize();
    // Filling the frame keeps one scale on both axes: stretching would deform the kana.
    ResolutionPolicy policy = ResolutionPolicy::EXPAND;
    view->setWidestSafeArea(exactFit ? kWidestLayout : 0);
    if (!exactFit)
        policy = designWidth / designHeight > frame.width / frame.height ? ResolutionPolicy::FIXED_WIDTH
                                                                         : ResolutionPolicy::SHOW_ALL;
    view->setDesignResolutionSize(designWidth, designHeight, policy);
    engine::log("MultiResolucion: %f", designWidth);
    engine::log("MultiResolucion: %f", designHeight);
}

engine::Vec2 MultiResolucion::CalcularScaleFactor() {
    const engine::View* view = engine::Director::instance().getView();
    if (!view) return {1, 1};
    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    return {1, sx < sy ? sy / sx : sx / sy};
}

void MultiResolucion::imprimirSafeAreaIPHONEX_DEBUG(engine::Node* parent) {
    engine::DrawNode* marker = engine::DrawNode::create(2);
    marker->setPosition(0, 0);
    parent->addChild(marker);
}

engine::Color4F randomBrightColor() {
    int red = 0, green = 0, blue = 0;
    do {
        red = engine::Random::randInt() % 255;
        green = engine::Random::randInt() % 255;
        blue = engine::Random::randInt() % 255;
    } while (red <= 192 && green <= 192 && blue <= 192);
    return {red / 255.f, green / 255.f, blue / 255.f, 1.f};
}

// The engine has no reader for editor scene files and the game ships none, so no file can be
// loaded: a missing one and an existing one both give null, each with its log line.
engine::Node* insertScene(engine::Node* /*parent*/, const std::string& fileName) {
    if (!engine::FileUtils::instance().isFileExist(fileName))
        engine::log("insertScene: no scene file \"%s\"", fileName.c_str());
    else
        engine::log("insertScene: \"%s\" is in no scene format this engine reads", fileName.c_str());
    return nullptr;
}
