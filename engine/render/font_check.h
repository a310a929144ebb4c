#pragma once
// stb_truetype trusts the font it is given: every offset it follows is read unchecked. Before a
// font file reaches it, this check follows the same offsets through the table directory and
// every table the rasteriser reads (cmap, head, hhea, hmtx, maxp, loca, kern, GPOS) and refuses
// the file if any read would fall outside its table. A glyph's outline (glyf) is checked the
// first time it is asked for, with its components: every read inside the glyph, and neither
// recursion nor allocation without bound. A font holds thousands of outlines and a screen draws
// a few dozen: walking them all made opening a large font most of a screen's first build.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class FontChecker;

class FontCheck {
public:
    // Checks the tables of `bytes`, which must stay as they are while this check lives.
    explicit FontCheck(const std::vector<std::uint8_t>& bytes);
    ~FontCheck();
    FontCheck(const FontCheck&) = delete;
    FontCheck& operator=(const FontCheck&) = delete;

    const char* problem() const;  // null: the tables are safe to hand to stb_truetype
    int glyphCount() const;       // glyph indices the rasteriser may be given are below this
    // Null when the glyph's outline is safe to rasterise, otherwise why not; each glyph is
    // checked once and its answer kept.
    const char* outlineProblem(int glyph);

private:
    std::unique_ptr<FontChecker> checker_;
};

}  // namespace engine
