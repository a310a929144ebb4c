// Images through the texture loader: any file gives a texture or a refusal. Where both the game's
// own decoder and stb_image decode a file, they give the same size, channels and bytes. (Some
// damaged streams only libdeflate takes: it reads the codes the format leaves unused.)
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/base/ref_counted.h"
#include "engine/render/png_check.h"
#include "engine/render/png_decode.h"
#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Only a file the header check passes reaches either decoder.
void checkAgainstStbImage(const std::vector<std::uint8_t>& bytes) {
    if (engine::checkPng(bytes)) return;
    const std::optional<engine::PngPixels> own = engine::decodePlainPng(bytes);
    if (!own) return;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return;
    const bool same = width == own->width && height == own->height && channels == own->channels &&
                      std::memcmp(pixels, own->rgba.data(), own->rgba.size()) == 0;
    stbi_image_free(pixels);
    if (!same) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Texture::createWithImageFile(fuzz::writeInput("image.png", data, size));
    engine::ReleasePool::drain();
    checkAgainstStbImage(fuzz::bytes(data, size));
    return 0;
}
