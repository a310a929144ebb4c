#pragma once
// A texture: premultiplied RGBA pixels kept on the CPU (sizes and hit tests work without a GPU)
// and uploaded by the renderer when first drawn, and again when `version` changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

class Texture : public RefCounted {
public:
    enum class Filter { LINEAR, NEAREST };
    enum class Wrap { CLAMP, REPEAT };

    // Both factories hand the texture out autoreleased (keep it in a RefPtr).
    // Straight-alpha RGBA in, premultiplied inside.
    static Texture* createWithRGBA(int width, int height, const std::uint8_t* rgba, const std::string& key = "");
    // A clear texture; its pixels take memory where they are written.
    static Texture* createClear(int width, int height, const std::string& key = "");
    // Decodes an image file (PNG, ...) through FileUtils; null with a log line on failure.
    static Texture* createWithImageFile(const std::string& path);
    // Starts decoding `path` on a worker thread; its createWithImageFile then takes the result.
    // Nothing when the texture cache holds it already (no one would take the result).
    static void preloadImageFile(const std::string& path);
    // An opaque picture the platform decoded and holds itself (a browser's image), which fills
    // the bound GL texture without passing its pixels through this program.
    struct HeldImage {
        int width = 0, height = 0;
        // Its texels hold blue, green, red and an unused byte, in that order: the layout the
        // platform's decoder gave them, uploaded as it is. The renderer draws them so.
        bool bgrx = false;
        std::function<bool()> upload;                                   // false: not uploaded
        std::function<std::optional<Color4B>(int x, int y)> readPixel;  // one pixel, on the CPU
    };
    // The image file `path` as such a picture: its createWithImageFile takes it instead of
    // decoding the file. One of no size is ignored with a log line (the file is decoded then).
    static void preloadHeldImage(const std::string& path, HeldImage image);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    const PixelBuffer& pixels() const { return pixels_; }  // premultiplied RGBA, top row first
    // Whether a change of pixels alters what the last frame showed: writing where no quad has
    // sampled yet (a glyph added to a free part of an atlas page) does not, and is drawn as
    // soon as a quad uses it, since the renderer uploads a changed texture before drawing it.
    enum class Seen { YES, NOT_YET };
    PixelBuffer& mutablePixels(Seen seen = Seen::YES);
    // The same for a change that stays inside `texels` (x right, y down from the top row).
    PixelBuffer& mutablePixels(const Rect& texels, Seen seen);
    // The earliest version since which the texels inside `texels` are known not to have
    // changed: the texture remembers where its recent changes went, up to a change of all of it.
    std::uint64_t steadySince(const Rect& texels) const;
    const std::string& key() const { return key_; }

    void setFilter(Filter f);
    Filter getFilter() const { return filter_; }
    void setWrap(Wrap w);
    Wrap getWrap() const { return wrap_; }

    std::uint64_t version() const { return version_; }
    std::uint64_t paramsVersion() const { return paramsVersion_; }
    // Renderer-owned handle (0: not uploaded yet).
    unsigned gpuHandle = 0;
    std::uint64_t uploadedVersion = 0, uploadedParamsVersion = 0;

    // Resizes (keeps the top-left pixels) for growing glyph atlases; false (with a log line, the
    // texture as it was) when the memory for the new size cannot be had.
    bool resize(int width, int height, Seen seen = Seen::YES);

    // A texture decoded from a file lets its pixels go once the GPU holds them, and decodes the
    // file again should they be needed (another GL context). Other textures keep theirs.
    void releaseReloadablePixels();
    // The pixels, decoded again if they were let go; false (with a log line) when the file is
    // gone or damaged, or the pixels are held by the platform.
    bool ensurePixels();
    // One pixel (premultiplied), wherever the pixels are; none outside or when they cannot be had.
    std::optional<Color4B> pixel(int x, int y);
    // A picture the platform holds fills the bound GL texture itself; false when there is none
    // or it could not.
    bool uploadHeldImage() const;
    // Whether its texels are in a held picture's BGRX layout.
    bool texelsAreBGRX() const;

private:
    Texture() = default;
    static Texture* withPixels(int width, int height, PixelBuffer premultiplied, const std::string& key);
    ~Texture() override;
    int width_ = 0, height_ = 0;
    PixelBuffer pixels_;
    std::string key_;
    bool fromFile_ = false;
    std::shared_ptr<const HeldImage> held_;
    Filter filter_ = Filter::LINEAR;
    Wrap wrap_ = Wrap::CLAMP;
    // Both drawn from one counter for every texture: a texture's version is never another's.
    std::uint64_t version_ = nextVersion(), paramsVersion_ = nextVersion();
    static std::uint64_t nextVersion();
    struct Change {
        std::uint64_t version;  // the version it made
        Rect texels;
    };
    void changedAll();
    std::vector<Change> changes_;           // since allChanged_, oldest first
    std::uint64_t allChanged_ = version_;  // the last version that changed every texel
};

// Frees GPU handles of textures that die; installed by the GL renderer.
using TextureReleaseHook = void (*)(unsigned gpuHandle);
void setTextureReleaseHook(TextureReleaseHook hook);

}  // namespace engine
