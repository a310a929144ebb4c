#pragma once
// stb_truetype trusts the font it is given: every offset it follows is read unchecked. Before a
// font file reaches it, this check follows the same offsets through the table directory and
// every table the rasteriser reads (cmap, head, hhea, hmtx, maxp, loca, glyf, kern, GPOS) and
// refuses the file if any read would fall outside its table, or if a glyph would make it
// recurse or allocate without bound.
#include <cstdint>
#include <vector>

namespace engine {

struct FontCheck {
    const char* problem = nullptr;  // null: safe to hand to stb_truetype
    int glyphCount = 0;             // glyph indices from the character map are below this
};

FontCheck checkFont(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
