// Sprite atlases: any definition, over a real texture, gives frames or a refusal.
#include <filesystem>

#include "engine/base/ref_counted.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the image is copied on the first input only
    // and replaces any earlier copy.
    static const bool texture = std::filesystem::copy_file(KANA_SOURCE_DIR "/resources/Icons/aspaClose.png",
                                                           fuzz::scratch() + "t.png",
                                                           std::filesystem::copy_options::overwrite_existing);
    (void)texture;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile(fuzz::writeInput("atlas.plist", data, size));
    cache.getSpriteFrameByName("a");
    // Frames and textures outlive a call in these shared caches, so both are emptied; otherwise
    // one input's frames could answer the next input's lookup.
    cache.removeAll();
    engine::TextureCache::instance().removeAllTextures();
    engine::ReleasePool::drain();
    return 0;
}
