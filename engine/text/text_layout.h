#pragma once
// Lays text out in lines: breaks at '\n', wraps at a width (between words, or anywhere in
// CJK text), aligns each line and the block, and measures the box. Knows nothing of glyph
// images, so TTF fonts and digit atlases share it.
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/label.h"

namespace engine {

// Horizontal metrics of one font at one size, in points.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float advance(char32_t c) const = 0;
    virtual float kerning(char32_t left, char32_t right) const { (void)left; (void)right; return 0; }
    virtual float ascent() const = 0;      // baseline below the line's top
    virtual float lineHeight() const = 0;  // baseline to baseline
};

struct TextLayoutOptions {
    float maxLineWidth = 0;  // 0: no wrapping
    Size dimensions;         // 0 in a dimension: measured
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

// One character at its pen position: x of the pen, y of the baseline, in the box's space
// (origin bottom-left, y up).
struct PlacedGlyph {
    char32_t codepoint;
    float x, baseline;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not placed
    Size size;
    std::size_t lineCount = 0;
};

TextLayout layoutText(const std::u32string& text, const TextMetrics& metrics, const TextLayoutOptions& options);

}  // namespace engine
