/*
 * Keeps decoded textures in one map by file name, so a repeated addImage returns the stored
 * texture until removeAllTextures drops the map's references.
 */
#include "engine/render/texture_cache.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& filename) {
    if (Texture* cached = getTextureForKey(filename)) return cached;
    // createWithImageFile logs the one line for a missing or undecodable file.
    Texture* texture = Texture::createWithImageFile(filename);
    // A failed load is not stored, so the next call tries the file again.
    if (texture) textures_[filename] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = textures_.find(filename);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
