// Pictures the page decoded with the browser's own decoders, off the page's thread, while the
// program was still downloading and compiling: Module.kanaHeldImages, a list of { name, width,
// height, bgrx, upload(gl), pixel(x, y), close() }, each opaque, with the resource name of its
// file; bgrx when it uploads in that layout.
// They stay with the page, which holds each as it decoded it (plain RGBA or an ImageBitmap):
// the GPU gets them from there, and the program never holds their pixels.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "platform/web/web_backend.h"

namespace platform::web {

namespace {

constexpr int NAME_BYTES = 512;

std::string heldName(int index) {
    char name[NAME_BYTES] = {};
    EM_ASM({ stringToUTF8(Module.kanaHeldImages[$0].name, $1, $2); }, index, name, NAME_BYTES);
    return name;
}

// One of the page's pictures, closed with the last texture that draws it.
class PagePicture {
public:
    explicit PagePicture(int index) : index_(index) {}
    PagePicture(const PagePicture&) = delete;
    PagePicture& operator=(const PagePicture&) = delete;
    ~PagePicture() {
        EM_ASM({
            Module.kanaHeldImages[$0].close();
            Module.kanaHeldImages[$0] = null;
        }, index_);
    }

    bool upload() const {
        EM_ASM({ Module.kanaHeldImages[$0].upload(GLctx); }, index_);
        return true;
    }

    // None when the page cannot read it.
    std::optional<engine::Color4B> readPixel(int x, int y) const {
        const double rgba = EM_ASM_DOUBLE({
            try {
                var p = Module.kanaHeldImages[$0].pixel($1, $2);
                return ((p[0] * 256 + p[1]) * 256 + p[2]) * 256 + p[3];
            } catch (error) {
                return -1;
            }
        }, index_, x, y);
        if (rgba < 0) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(rgba);
        return engine::Color4B(bits >> 24 & 0xff, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff);
    }

private:
    int index_;
};

}  // namespace

void takeHeldImages() {
    const int count = EM_ASM_INT({ return Module.kanaHeldImages ? Module.kanaHeldImages.length : 0; });
    for (int i = 0; i < count; ++i) {
        auto picture = std::make_shared<const PagePicture>(i);
        engine::Texture::HeldImage held;
        held.width = EM_ASM_INT({ return Module.kanaHeldImages[$0].width; }, i);
        held.height = EM_ASM_INT({ return Module.kanaHeldImages[$0].height; }, i);
        held.bgrx = EM_ASM_INT({ return Module.kanaHeldImages[$0].bgrx ? 1 : 0; }, i) != 0;
        held.upload = [picture] { return picture->upload(); };
        held.readPixel = [picture](int x, int y) { return picture->readPixel(x, y); };
        engine::Texture::preloadHeldImage(heldName(i), std::move(held));
    }
}

}  // namespace platform::web
