#include "base/backdrop.h"

#include <algorithm>
#include <optional>

#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"

namespace {

// The picture's top-left pixel made opaque: what its edges fade to.
engine::Color4B edgeColour(const engine::Sprite& picture) {
    engine::Texture* texture = picture.getTexture();
    const engine::Rect& rect = picture.getTextureRect();
    const std::optional<engine::Color4B> corner =
        texture ? texture->pixel(static_cast<int>(rect.minX()), static_cast<int>(rect.minY())) : std::nullopt;
    if (!corner) return {0, 0, 0, 255};
    return {corner->r, corner->g, corner->b, 255};
}

// Scales and centres the picture to cover the layout area; true when the frame still reaches
// beyond it somewhere.
bool fitPicture(engine::Sprite* picture) {
    const engine::Rect layout = VisibleRect::getVisibleRect();
    const engine::Size size = picture->getContentSize();
    const float scale = std::max({1.0f, layout.size.width / size.width, layout.size.height / size.height});
    if (scale > 1 || picture->getScale() != 1) picture->setScale(scale);
    picture->setPosition(VisibleRect::centerREAL());
    const engine::Size frame = engine::Director::instance().getVisibleSize();
    return size.width * scale < frame.width || size.height * scale < frame.height;
}

}  // namespace

void coverFrame(engine::Node* parent, engine::Sprite* picture, int z) {
    const engine::Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    auto addSides = [parent, picture, z] { parent->addChild(engine::ColorLayer::create(edgeColour(*picture)), z - 1); };
    const bool sides = fitPicture(picture);
    if (sides) addSides();
    parent->addChild(picture, z);
    // The sides' layer follows the frame by itself once there; a frame that grows past the
    // picture later needs one.
    onRefit(picture, [picture, addSides, sides = sides]() mutable {
        if (fitPicture(picture) && !sides) {
            addSides();
            sides = true;
        }
    });
}
