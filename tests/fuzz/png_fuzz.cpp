// Images through the texture loader: any file gives a texture or a refusal.
#include "engine/base/ref_counted.h"
#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Texture::createWithImageFile(fuzz::writeInput("image.png", data, size));
    engine::ReleasePool::drain();
    return 0;
}
