// Images the page decoded with the browser's own decoder, off the page's thread, while the
// program was still downloading and compiling: Module.kanaDecodedImages, a list of { name,
// width, height, pixels } with opaque RGBA pixels and the resource name of each file.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "platform/web/web_backend.h"

namespace platform::web {

namespace {

constexpr int NAME_BYTES = 512;

std::string decodedName(int index) {
    char name[NAME_BYTES] = {};
    EM_ASM({ stringToUTF8(Module.kanaDecodedImages[$0].name, $1, $2); }, index, name, NAME_BYTES);
    return name;
}

}  // namespace

void takeDecodedImages() {
    const int count = EM_ASM_INT({ return Module.kanaDecodedImages ? Module.kanaDecodedImages.length : 0; });
    for (int i = 0; i < count; ++i) {
        const int width = EM_ASM_INT({ return Module.kanaDecodedImages[$0].width; }, i);
        const int height = EM_ASM_INT({ return Module.kanaDecodedImages[$0].height; }, i);
        const auto bytes = static_cast<std::size_t>(EM_ASM_INT({ return Module.kanaDecodedImages[$0].pixels.length; }, i));
        // Copied as plain bytes: a copy between typed arrays of other kinds goes element by element.
        std::vector<std::uint8_t> rgba(bytes);
        EM_ASM({
            var pixels = Module.kanaDecodedImages[$0].pixels;
            HEAPU8.set(new Uint8Array(pixels.buffer, pixels.byteOffset, pixels.length), $1);
        }, i, rgba.data());
        engine::Texture::preloadOpaquePixels(decodedName(i), width, height, std::move(rgba));
    }
    EM_ASM({ delete Module.kanaDecodedImages; });
}

}  // namespace platform::web
