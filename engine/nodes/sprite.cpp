/*
 * Draws a rectangle of a texture as a single quad. The create functions allocate a sprite and hand
 * it to an initialiser, which leads to init() for the base setup and, given a texture, to
 * setTextureRect() for rectangle and content size. Later texture and frame changes go through
 * setTextureRect() too, so the size follows the image. draw() works out the texture coordinates
 * anew from the current fields.
 */
#include "engine/nodes/sprite.h"

#include <utility>

#include "engine/base/frame_change.h"
#include "engine/base/log.h"
#include "engine/render/render_context.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// Factory tail for the initialisers that take arguments: a failed init frees the half-made sprite.
template <class Init>
Sprite* made(Sprite* sprite, Init&& initialise) {
    return autoreleasedIf(sprite, initialise(sprite));
}

}  // namespace

Sprite* Sprite::create() {
    return made(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return made(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return made(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        logTagged("render", "sprite frame \"%s\" not found", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // A null texture is accepted and gives an empty sprite, unlike a null sprite frame, which
    // fails.
    Rect whole = texture ? Rect(0, 0, texture->getPixelsWide(), texture->getPixelsHigh()) : Rect();
    return createWithTexture(texture, whole);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return made(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture* texture = TextureCache::instance().addImage(filename);
    if (!texture) return false;  // the cache has logged the file
    return initWithTexture(texture, Rect(0, 0, texture->getPixelsWide(), texture->getPixelsHigh()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    // init() is virtual: a subclass's version runs here, before the texture and rectangle are set.
    if (!init()) return false;
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logTagged("render", "sprite: no sprite frame given");
        return false;
    }
    // Takes texture and rectangle without keeping the frame, so clearing the frame cache later
    // leaves the sprite as it is.
    return initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(0, 0, texture->getPixelsWide(), texture->getPixelsHigh()) : Rect());
}

void Sprite::setTexture(const std::string& filename) {
    // A file that fails to load leaves the present texture in place.
    if (Texture* texture = TextureCache::instance().addImage(filename)) setTexture(texture);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
    // Reported even when the size stays the same, as equally large rectangles may show different
    // pixels.
    markFrameChanged();
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    markFrameChanged();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    markFrameChanged();
}

void Sprite::setBlendMode(BlendMode blend) {
    blend_ = blend;
    markFrameChanged();
}

void Sprite::draw(RenderContext& context, const Mat4& worldTransform) {
    // The divisions below need a texture with a size.
    if (!texture_ || texture_->getPixelsWide() == 0 || texture_->getPixelsHigh() == 0) return;
    // The quad takes the content size, so the image is stretched if that differs from the
    // rectangle's size.
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;

    // Texture rows run top-down, so the rectangle's top edge is the smaller v. A repeating
    // texture takes rectangles larger than itself: the coordinates then run past 1.
    float texW = static_cast<float>(texture_->getPixelsWide());
    float texH = static_cast<float>(texture_->getPixelsHigh());
    // A rectangle from x = 64, 32 wide, on a 256 wide texture gives u from 0.25 to 0.375.
    float u0 = textureRect_.minX() / texW, u1 = textureRect_.maxX() / texW;
    float vTop = textureRect_.minY() / texH, vBottom = textureRect_.maxY() / texH;
    // Mirroring swaps coordinates, not corners, so the node's box stays put.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(vTop, vBottom);

    // Bottom-left, bottom-right, top-left, top-right, with y up; the uvs below must keep this
    // order.
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}};
    context.addQuad(texture_.get(), worldTransform, corners, uvs, Color4B(getDisplayedColor(), getDisplayedOpacity()),
                    blend_);
}

}  // namespace engine
