#pragma once
// Textures by path, decoded once.
#include <map>
#include <string>

#include "engine/base/ref_counted.h"
#include "engine/render/texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();
    // Name resolved through FileUtils' search paths; null (and one log line) when missing.
    Texture* addImage(const std::string& filename);
    Texture* getTextureForKey(const std::string& filename) const;
    void removeAllTextures();

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
