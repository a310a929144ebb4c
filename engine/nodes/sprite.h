#pragma once
// A textured node: an image file, a sprite frame, or a rectangle of a texture.
#include <string>

#include "engine/nodes/sprite_frame.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();  // empty, no texture
    // Null (with a log line) when the file cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    bool init() override;  // an empty sprite, anchored at its centre
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    const char* className() const override { return "Sprite"; }

    void setTexture(Texture* texture);  // whole texture
    void setTexture(const std::string& filename);
    Texture* getTexture() const { return texture_.get(); }
    void setSpriteFrame(SpriteFrame* frame);
    // Texture pixels, origin top-left; sets the content size to the rectangle's size. With a
    // repeating texture the rectangle may be larger than the texture.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode blend);

    void draw(RenderContext& context, const Mat4& worldTransform) override;

protected:
    Sprite() = default;
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::PREMULTIPLIED;
};

}  // namespace engine
