#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/base/frame_change.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

namespace {

TextureReleaseHook releaseHook = nullptr;

// Straight alpha in, premultiplied out, so that blending with ONE / ONE_MINUS_SRC_ALPHA composes
// tints and fades without dark fringes.
void premultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

}  // namespace

void setTextureReleaseHook(TextureReleaseHook hook) { releaseHook = hook; }

Texture::~Texture() {
    if (gpuHandle != 0 && releaseHook) releaseHook(gpuHandle);
}

Texture* Texture::createWithRGBA(int width, int height, const std::uint8_t* rgba, const std::string& key) {
    auto* texture = new Texture();
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    std::size_t bytes = static_cast<std::size_t>(texture->width_) * texture->height_ * 4;
    texture->pixels_.assign(bytes, 0);
    if (rgba && bytes) std::memcpy(texture->pixels_.data(), rgba, bytes);
    premultiply(texture->pixels_);
    texture->key_ = key;
    texture->autorelease();
    return texture;
}

namespace {

// Straight-alpha RGBA of an image file, with its size; null with a log line on failure.
stbi_uc* decodeImageFile(const std::string& path, int& width, int& height) {
    std::vector<std::uint8_t> bytes = FileUtils::instance().getData(path);
    if (bytes.empty()) {
        logTagged("render", "texture: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                             &channels, 4);
    if (!decoded) logTagged("render", "texture: cannot decode \"%s\" (%s)", path.c_str(), stbi_failure_reason());
    return decoded;
}

}  // namespace

Texture* Texture::createWithImageFile(const std::string& path) {
    int width = 0, height = 0;
    stbi_uc* decoded = decodeImageFile(path, width, height);
    if (!decoded) return nullptr;
    Texture* texture = createWithRGBA(width, height, decoded, path);
    stbi_image_free(decoded);
    texture->fromFile_ = true;
    return texture;
}

void Texture::releaseReloadablePixels() {
    if (!fromFile_) return;
    std::vector<std::uint8_t>().swap(pixels_);
}

// The file is read at its old size; one that changed size meanwhile is not these pixels.
bool Texture::ensurePixels() {
    const std::size_t bytes = static_cast<std::size_t>(width_) * height_ * 4;
    if (!fromFile_ || pixels_.size() == bytes) return true;
    int width = 0, height = 0;
    stbi_uc* decoded = decodeImageFile(key_, width, height);
    const bool same = decoded && width == width_ && height == height_;
    if (decoded && !same) logTagged("render", "texture: \"%s\" changed size since it was loaded", key_.c_str());
    if (same) {
        pixels_.assign(decoded, decoded + bytes);
        premultiply(pixels_);
    }
    stbi_image_free(decoded);
    return same;
}

// Each change bumps the version the renderer uploads by, and shows in the next frame.
std::vector<std::uint8_t>& Texture::mutablePixels() {
    ++version_;
    markFrameChanged();
    return pixels_;
}

void Texture::setFilter(Filter f) {
    filter_ = f;
    ++paramsVersion_;
    markFrameChanged();
}

void Texture::setWrap(Wrap w) {
    wrap_ = w;
    ++paramsVersion_;
    markFrameChanged();
}

void Texture::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * height * 4, 0);
    std::size_t rowBytes = static_cast<std::size_t>(std::min(width, width_)) * 4;
    for (int y = 0; y < std::min(height, height_); ++y) {
        std::memcpy(grown.data() + static_cast<std::size_t>(y) * width * 4,
                    pixels_.data() + static_cast<std::size_t>(y) * width_ * 4, rowBytes);
    }
    pixels_.swap(grown);
    width_ = width;
    height_ = height;
    ++version_;
    markFrameChanged();
}

}  // namespace engine
