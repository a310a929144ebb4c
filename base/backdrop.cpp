#include "base/backdrop.h"

#include <algorithm>

#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"

namespace {

// The picture's top-left pixel, straight alpha made opaque: what its edges fade to. A picture
// already drawn has let its pixels go to the GPU; they are read from its file again for this
// and let go once more.
engine::Color4B edgeColour(const engine::Sprite& picture) {
    engine::Texture* texture = picture.getTexture();
    if (!texture) return {0, 0, 0, 255};
    const bool drawn = texture->pixels().empty();
    if (!texture->ensurePixels() || texture->pixels().empty()) return {0, 0, 0, 255};
    const engine::Rect& rect = picture.getTextureRect();
    const int x = std::clamp(static_cast<int>(rect.minX()), 0, texture->getPixelsWide() - 1);
    const int y = std::clamp(static_cast<int>(rect.minY()), 0, texture->getPixelsHigh() - 1);
    const std::uint8_t* p = &texture->pixels()[(static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4];
    const engine::Color4B colour(p[0], p[1], p[2], 255);
    if (drawn) texture->releaseReloadablePixels();
    return colour;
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
