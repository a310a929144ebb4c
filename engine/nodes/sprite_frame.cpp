/*
 * Loads atlases into a shared table of named texture rectangles. An atlas is read as a property
 * list, its texture is fetched through the texture cache, and each frame that fits the texture is
 * stored under its name with its own reference to the texture. preloadTextureOf() can run
 * beforehand to start the decoding, but adds no frames.
 */
#include "engine/nodes/sprite_frame.h"

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/asset_path.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

Rect rectFrom(const ValueMap& entry) {
    auto number = [&entry](const char* key) {
        auto it = entry.find(key);
        // A missing w or h becomes 0, which fitsIn() then refuses.
        return it == entry.end() ? 0.f : it->second.asFloat();
    };
    return Rect(number("x"), number("y"), number("w"), number("h"));
}

bool fitsIn(const Rect& rect, const Texture& texture) {
    // Touching the far edge is allowed: x = 224 with w = 32 fits a texture 256 wide, w = 33 does
    // not.
    return rect.minX() >= 0 && rect.minY() >= 0 && rect.size.width > 0 && rect.size.height > 0 &&
           rect.maxX() <= texture.getPixelsWide() && rect.maxY() <= texture.getPixelsHigh();
}

// The atlas's texture file, found beside the atlas; "" (with a log line) when it names none.
std::string textureFileOf(ValueMap& atlas, const std::string& atlasFile) {
    const std::string textureName = atlas["texture"].asString();
    if (textureName.empty()) {
        logTagged("render", "atlas \"%s\" names no texture", atlasFile.c_str());
        return "";
    }
    return pathBeside(atlasFile, textureName);
}

}  // namespace

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    // The caller must take a reference to keep the frame beyond the autorelease.
    frame->autorelease();
    return frame;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile) {
    ValueMap atlas = FileUtils::instance().getValueMapFromFile(atlasFile);
    const std::string textureFile = textureFileOf(atlas, atlasFile);
    Texture* texture = textureFile.empty() ? nullptr : TextureCache::instance().addImage(textureFile);
    // The texture must be there first, since the frames are checked against its size.
    if (!texture) return false;
    for (const auto& [name, entry] : atlas["frames"].asValueMap()) {
        Rect rect = rectFrom(entry.asValueMap());
        if (!fitsIn(rect, *texture)) {
            // A frame outside its texture would sample garbage; leave it out.
            logTagged("render", "atlas \"%s\": frame \"%s\" lies outside its texture", atlasFile.c_str(),
                      name.c_str());
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, rect), name);
    }
    // True even if frames were left out; each of those was logged.
    return true;
}

void SpriteFrameCache::preloadTextureOf(const std::string& atlasFile) {
    ValueMap atlas = FileUtils::instance().getValueMapFromFile(atlasFile);
    const std::string textureFile = textureFileOf(atlas, atlasFile);
    if (!textureFile.empty() && !TextureCache::instance().getTextureForKey(textureFile))
        Texture::preloadImageFile(textureFile);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A name already in use is replaced, so the atlas added last wins.
    if (frame) frames_[name] = frame;
}

// The cache keeps the reference; a caller who holds the frame past removeAll() needs its own.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() { frames_.clear(); }

}  // namespace engine
