#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "engine/base/frame_change.h"
#include "engine/base/log.h"
#include "engine/base/preloads.h"
#include "engine/files/file_utils.h"
#include "engine/render/png_check.h"
#include "engine/render/png_decode.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

TextureReleaseHook releaseHook = nullptr;
// A page of glyphs takes hundreds of them; past this many the oldest count as a change of all.
constexpr std::size_t KEPT_CHANGES = 1024;

// Straight alpha in, premultiplied out, so that blending with ONE / ONE_MINUS_SRC_ALPHA composes
// tints and fades without dark fringes.
void premultiply(PixelBuffer& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;  // an opaque pixel stays as it is
        if (a == 0) {
            std::fill_n(&rgba[i], 3, std::uint8_t(0));  // as is a clear one (most of an icon's square)
            continue;
        }
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

}  // namespace

void setTextureReleaseHook(TextureReleaseHook hook) { releaseHook = hook; }

Texture::~Texture() {
    if (gpuHandle != 0 && releaseHook) releaseHook(gpuHandle);
}

Texture* Texture::createWithRGBA(int width, int height, const std::uint8_t* rgba, const std::string& key) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (!rgba) return createClear(width, height, key);
    PixelBuffer pixels = PixelBuffer::copyOf(rgba, bytes);
    premultiply(pixels);
    return withPixels(width, height, std::move(pixels), key);
}

// Clear pixels are their own premultiplied form.
Texture* Texture::createClear(int width, int height, const std::string& key) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    return withPixels(width, height, PixelBuffer::zeroed(static_cast<std::size_t>(width) * height * 4), key);
}

Texture* Texture::withPixels(int width, int height, PixelBuffer premultiplied, const std::string& key) {
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(premultiplied);
    texture->key_ = key;
    texture->autorelease();
    return texture;
}

namespace {

struct DecodedImage {
    int width = 0, height = 0;
    PixelBuffer pixels;  // premultiplied RGBA; empty when the file failed
    std::shared_ptr<const Texture::HeldImage> held;  // or the platform holds them
};

// The native builds decode the common PNGs themselves (libdeflate inflates several times faster);
// stb_image decodes the rest, and every PNG in the browser build.
std::optional<PngPixels> decodePng(const std::vector<std::uint8_t>& bytes) {
#if defined(KANA_OWN_PNG_DECODER)
    if (std::optional<PngPixels> png = decodePlainPng(bytes)) return png;
#endif
    PngPixels png;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &png.width, &png.height,
                                             &png.channels, 4);
    if (!decoded) return std::nullopt;
    // The decoder's buffer becomes the texture's: a copy would touch as much memory again.
    png.rgba = PixelBuffer(decoded, static_cast<std::size_t>(png.width) * png.height * 4,
                           [](void* pixels, std::size_t) { stbi_image_free(pixels); });
    return png;
}

// An image file decoded, premultiplied; empty with a log line on failure. Safe on any thread
// for a full path.
DecodedImage decodeImageFile(const std::string& path) {
    DecodedImage image;
    const std::vector<std::uint8_t> bytes = FileUtils::instance().getData(path);
    if (bytes.empty()) {
        logTagged("render", "texture: cannot read \"%s\"", path.c_str());
        return image;
    }
    if (const char* problem = checkPng(bytes)) {
        logTagged("render", "texture: cannot decode \"%s\" (%s)", path.c_str(), problem);
        return {};
    }
    std::optional<PngPixels> png = decodePng(bytes);
    if (!png) {
        logTagged("render", "texture: cannot decode \"%s\" (%s)", path.c_str(), stbi_failure_reason());
        return {};
    }
    image.width = png->width;
    image.height = png->height;
    image.pixels = std::move(png->rgba);
    // An image without alpha is opaque: premultiplying would only read every pixel. stb_image
    // counts the alpha of a colour key (a tRNS chunk) among the channels.
    if (png->channels == 2 || png->channels == 4) premultiply(image.pixels);
    return image;
}

Preloads<DecodedImage>& preloadedImages() {
    static Preloads<DecodedImage> images;
    return images;
}

}  // namespace

void Texture::preloadImageFile(const std::string& path) {
    if (TextureCache::instance().getTextureForKey(path)) return;
    const std::string full = FileUtils::instance().fullPathForFilename(path);
    if (!full.empty()) preloadedImages().start(path, [full] { return decodeImageFile(full); });
}

void Texture::preloadHeldImage(const std::string& path, HeldImage image) {
    const bool sized = image.width > 0 && image.height > 0;
    if (!sized || !image.upload || !image.readPixel) {
        logTagged("render", "texture: picture of \"%s\" given without %s; decoding the file", path.c_str(),
                  sized ? "a way to upload it and read its pixels" : "its size");
        return;
    }
    const int width = image.width, height = image.height;
    auto held = std::make_shared<const HeldImage>(std::move(image));
    // Handed on, not shared: the picture lives only as long as its texture.
    preloadedImages().start(path, [width, height, held]() mutable { return DecodedImage{width, height, {}, std::move(held)}; });
}

Texture* Texture::createWithImageFile(const std::string& path) {
    std::optional<DecodedImage> preloaded = preloadedImages().take(path);
    DecodedImage image = preloaded ? std::move(*preloaded) : decodeImageFile(path);
    if (image.pixels.empty() && !image.held) return nullptr;
    Texture* texture = withPixels(image.width, image.height, std::move(image.pixels), path);
    texture->held_ = std::move(image.held);
    texture->fromFile_ = !texture->held_;
    return texture;
}

void Texture::releaseReloadablePixels() {
    if (!fromFile_) return;
    pixels_ = PixelBuffer();
}

// The file is read at its old size; one that changed size meanwhile is not these pixels.
bool Texture::ensurePixels() {
    const std::size_t bytes = static_cast<std::size_t>(width_) * height_ * 4;
    if (held_) return false;
    if (!fromFile_ || pixels_.size() == bytes) return true;
    DecodedImage image = decodeImageFile(key_);
    const bool same = !image.pixels.empty() && image.width == width_ && image.height == height_;
    if (!image.pixels.empty() && !same)
        logTagged("render", "texture: \"%s\" changed size since it was loaded", key_.c_str());
    if (same) pixels_ = std::move(image.pixels);
    return same;
}

std::optional<Color4B> Texture::pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    if (held_) return held_->readPixel(x, y);
    const bool letGo = pixels_.empty();
    if (!ensurePixels() || pixels_.empty()) return std::nullopt;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const Color4B colour(p[0], p[1], p[2], p[3]);
    if (letGo) releaseReloadablePixels();
    return colour;
}

bool Texture::uploadHeldImage() const { return held_ && held_->upload(); }

bool Texture::texelsAreBGRX() const { return held_ && held_->bgrx; }

std::uint64_t Texture::nextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void Texture::changedAll() {
    version_ = nextVersion();
    allChanged_ = version_;
    changes_.clear();
}

// Each change bumps the version the renderer uploads by; a seen one shows in the next frame.
PixelBuffer& Texture::mutablePixels(Seen seen) {
    changedAll();
    if (seen == Seen::YES) markFrameChanged();
    return pixels_;
}

PixelBuffer& Texture::mutablePixels(const Rect& texels, Seen seen) {
    version_ = nextVersion();
    if (changes_.size() == KEPT_CHANGES) {
        allChanged_ = changes_.front().version;
        changes_.erase(changes_.begin());
    }
    changes_.push_back({version_, texels});
    if (seen == Seen::YES) markFrameChanged();
    return pixels_;
}

std::uint64_t Texture::steadySince(const Rect& texels) const {
    std::uint64_t since = allChanged_;
    for (const Change& change : changes_) {
        const Rect& c = change.texels;
        const bool overlap = c.minX() < texels.maxX() && texels.minX() < c.maxX() && c.minY() < texels.maxY() &&
                             texels.minY() < c.maxY();
        if (overlap) since = change.version;
    }
    return since;
}

void Texture::setFilter(Filter f) {
    filter_ = f;
    paramsVersion_ = nextVersion();
    markFrameChanged();
}

void Texture::setWrap(Wrap w) {
    wrap_ = w;
    paramsVersion_ = nextVersion();
    markFrameChanged();
}

bool Texture::resize(int width, int height, Seen seen) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    PixelBuffer grown = PixelBuffer::zeroed(bytes);
    if (grown.size() != bytes) {
        logTagged("render", "texture: no memory for \"%s\" at %d x %d; it stays %d x %d", key_.c_str(), width, height,
                  width_, height_);
        return false;
    }
    std::size_t rowBytes = static_cast<std::size_t>(std::min(width, width_)) * 4;
    for (int y = 0; y < std::min(height, height_); ++y) {
        std::memcpy(grown.data() + static_cast<std::size_t>(y) * width * 4,
                    pixels_.data() + static_cast<std::size_t>(y) * width_ * 4, rowBytes);
    }
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    changedAll();
    if (seen == Seen::YES) markFrameChanged();
    return true;
}

}  // namespace engine
