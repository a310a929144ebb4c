// Font files: a font that is accepted measures, kerns and rasterises any character, and every
// glyph it holds (each outline is checked when its glyph is first asked for).
#include "engine/base/ref_counted.h"
#include "engine/text/font_face.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<engine::FontFace> face = engine::FontFace::create(fuzz::bytes(data, size), "fuzz.ttf");
    if (!face) return 0;
    struct Drain {
        ~Drain() { engine::ReleasePool::drain(); }  // the atlas pages, once the face is gone
    } drain;
    const char32_t text[] = {U'A', U'V', U'g', U' ', U'\u3042', U'\u6f22', 0x1F600, 0x10FFFF, 0x7FFFFFFF};
    char32_t previous = 0;
    for (const char32_t c : text) {
        face->lineHeight(30);
        face->advance(c, 30);
        face->kerning(previous, c, 30);
        face->glyph(c, 30, 0);
        face->glyph(c, 12, 2);
        previous = c;
    }
    for (int g = 0; g < face->glyphCount(); ++g) face->glyphAt(g, 12, 0);
    return 0;
}
