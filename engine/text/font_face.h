#pragma once
// One TrueType/OpenType font file in memory: its metrics at any size, and its glyphs,
// rasterised on first use per size (and outline width) into the font's glyph atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/background_work.h"
#include "engine/render/font_check.h"
#include "engine/text/font_atlas.h"

struct stbtt_fontinfo;

namespace engine {

class FontFace {
public:
    // Null (with a log line) when the bytes are not a font or a damaged one.
    static std::unique_ptr<FontFace> create(std::vector<std::uint8_t> data, const std::string& name);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Sizes are em sizes in points; they are rounded to quarter points so that near-equal
    // sizes share glyph images.
    static float quantiseSize(float size);
    float scaleForSize(float size) const;
    float ascent(float size) const;
    float lineHeight(float size) const;
    // Of the face that draws c: this one, or the fallback for a character this one lacks.
    float advance(char32_t c, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;

    // The face that draws the characters this one has no glyph for (kana in a Latin font);
    // null: none. The fallback's own fallback is not followed.
    void setFallback(FontFace* fallback) { fallback_ = fallback; }
    // This face, or the fallback when only the fallback has a glyph for c.
    FontFace& faceFor(char32_t c);
    const FontFace& faceFor(char32_t c) const;

    // This face's own image of the glyph in its atlas (blank for spaces), rasterised the first time it is asked
    // for at this size and outline width; an outline glyph is the glyph grown by `outline` pixels.
    // Labels ask at the em size in frame pixels (points times the view's scale).
    const AtlasGlyph& glyph(char32_t c, float size, int outline);
    // The same by glyph index (below glyphCount()); a glyph whose outline is damaged is blank.
    const AtlasGlyph& glyphAt(int index, float size, int outline);
    // Starts rasterising on a worker the glyphs of `text` at this size and outline width that
    // this face or its fallback draws and that are neither in the atlas nor under way; glyph()
    // takes them when asked. The atlas is filled in the order glyph() asks, as without it.
    void prefetch(const std::u32string& text, float size, int outline);
    int glyphCount() const { return check_.glyphCount(); }
    const GlyphAtlas& atlas() const { return atlas_; }

    static std::size_t rasterisedGlyphCount();

private:
    struct CharInfo {
        int index, advance;  // glyph index and advance in font units
    };
    FontFace(std::vector<std::uint8_t> data, const std::string& name);
    const CharInfo& info(char32_t c) const;
    bool draws(char32_t c) const { return info(c).index != 0; }
    bool outlineSafe(int glyphIndex) const;
    GlyphBitmap rasterise(int glyphIndex, float size, int outline) const;
    // Glyphs whose outlines are known to be safe, rasterised on a worker (one batch per call).
    void prefetchOwn(const std::vector<int>& glyphIndices, float size, int outline);
    using Batch = BackgroundWork<std::vector<GlyphBitmap>>;
    struct Pending {
        std::shared_ptr<Batch> batch;
        std::size_t slot;
    };

    std::vector<std::uint8_t> data_;
    mutable FontCheck check_;  // of data_
    std::unique_ptr<stbtt_fontinfo> font_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasKerning_ = false;
    mutable bool damageLogged_ = false;
    mutable std::unordered_map<char32_t, CharInfo> chars_;
    mutable std::unordered_map<std::uint64_t, int> kerning_;
    GlyphAtlas atlas_;
    std::unordered_map<std::uint64_t, Pending> pending_;  // by atlas key; declared after data_, dropped before it
    FontFace* fallback_ = nullptr;  // owned by the font catalog
};

}  // namespace engine
