/*
 * Builds the layers that lie behind and in front of a screen's content, using z orders -10000 and
 * 10000 so that ordinary children fall between them. Each function creates its sprite or texture
 * first and gives up quietly if the image cannot be loaded, leaving the parent unchanged. The
 * scrolling strip hangs from a parallax holder, and only the holder is animated. The raster
 * measures the frame again whenever the layout is refitted.
 */
#include "ui/fondo_layer.h"

#include "base/backdrop.h"
#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "ui/parallax_node.h"

using engine::Texture;
using engine::Vec2;

namespace {

constexpr float kStripWidth = 160;
constexpr float kStripHeight = 5000;
constexpr float kStripRatio = 25;  // the strip moves this much per point its holder moves
constexpr std::uint8_t kRasterOpacity = 50;

}  // namespace

void FondoLayer::insertFondo(engine::Node* parent, const std::string& image) {
    engine::Sprite* fondo = engine::Sprite::create(image);
    if (!fondo) return;  // the sprite has logged the missing image; the screen's colour shows
    coverFrame(parent, fondo, kZFondo);
}

void FondoLayer::insertFondo(engine::Node* parent, const std::string& image, float scale, bool tile, bool nearest,
                             bool scroll) {
    engine::Sprite* strip = engine::Sprite::create(image);
    if (!strip) return;
    // The rect may be larger than the image; with `tile` on, the repeat wrap set below fills the
    // rest with copies.
    strip->setTextureRect(engine::Rect(0, 0, kStripWidth, kStripHeight));
    // Anchored at its lower left corner, the strip extends up and to the right of its position.
    strip->setAnchorPoint(Vec2(0, 0));
    strip->setScale(scale);
    strip->setPosition(VisibleRect::center());
    if (tile) {
        // Wrap and filter belong to the texture, not to this sprite, so they also affect anything
        // else drawn with the same texture.
        strip->getTexture()->setWrap(Texture::Wrap::REPEAT);
        strip->getTexture()->setFilter(nearest ? Texture::Filter::NEAREST : Texture::Filter::LINEAR);
    }

    ParallaxNode* holder = ParallaxNode::create();
    parent->addChild(holder, kZFondo);
    holder->addChild(strip, -1, Vec2(0, kStripRatio), Vec2(0, 0));
    // The holder goes down 1 point a second, and the ratio of 25 turns that into 25 points for the
    // strip. The x ratio is 0, so it never drifts sideways.
    if (scroll) holder->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, Vec2(0, -1))));
}

void FondoLayer::insertFondoRaster(engine::Node* parent) {
    engine::Sprite* raster = engine::Sprite::create("Background/raster1.png");
    if (!raster) return;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    raster->setTextureRect(engine::Rect(0, 0, visible.width, visible.height));
    raster->setOpacity(kRasterOpacity);
    raster->setPosition(VisibleRect::center());
    parent->addChild(raster, kZRaster);
    // The size is read afresh inside the lambda; capturing `visible` would keep applying the size
    // of the old frame.
    onRefit(raster, [raster] {
        const engine::Size refitted = engine::Director::instance().getVisibleSize();
        raster->setTextureRect(engine::Rect(0, 0, refitted.width, refitted.height));
    });
}

void FondoLayer::preLoad(const std::string& image) {
    Texture* texture = engine::TextureCache::instance().addImage(image);
    if (!texture) return;
    // The frame covers the whole texture in pixels, so a 512 x 256 image gets the rect (0, 0, 512,
    // 256). The image path is the key to look it up by.
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                                          static_cast<float>(texture->getPixelsHigh()))),
        image);
}
