#pragma once
// A named rectangle of a texture (an atlas entry), and the cache of them.
#include <map>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteFrame : public RefCounted {
public:
    // `rect` in texture pixels, origin top-left.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
};

// Atlas file format (a property list): {"texture": file name relative to the atlas,
// "frames": {name: {"x", "y", "w", "h"}}} with rectangles in pixels from the top-left.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // False (and a log line) when the atlas or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& atlasFile);
    // Starts decoding the atlas's texture on a worker thread, for addSpriteFramesWithFile.
    void preloadTextureOf(const std::string& atlasFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null when absent
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
