/*
 * Turns the bytes of one font into metrics at a given size and into coverage images of glyphs kept
 * in an atlas. Bytes are checked before the font library reads them, and each character then
 * passes through info(), which settles its glyph index for measuring and drawing alike. A glyph
 * request looks in the atlas, then among the batches prefetch() started, and otherwise rasterises
 * on the spot. The character, kerning and pending maps have no lock: they are used on the calling
 * thread, while workers get copies and hand back bitmaps.
 */
#include "engine/text/font_face.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/font_check.h"

namespace engine {

namespace {

// Raised by glyphAt() for each glyph the atlas lacks, whether a worker or the caller makes the
// image; workers do not touch it.
std::size_t rasterised = 0;
constexpr int kLargestGlyphSide = 4096;  // pixels; a damaged bounding box draws nothing
constexpr char32_t kLastCodePoint = 0x10FFFF;

// The order of the pair counts: (a, b) and (b, a) get different keys, as their kerning may differ.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

// Glyph, size in quarter points and outline width share one atlas key.
std::uint64_t glyphKey(int glyphIndex, float size, int outline) {
    auto quarters = static_cast<std::uint64_t>(std::lround(size * 4)) & 0xFFFF;
    auto width = static_cast<std::uint64_t>(std::clamp(outline, 0, 255));
    // Index in bits 0-31, quarter points in 32-47, outline from 48 up: glyph 5 at size 12.25 with
    // outline 2 is 5 | 49 << 32 | 2 << 48.
    return static_cast<std::uint32_t>(glyphIndex) | (quarters << 32) | (width << 48);
}

// Grows the coverage by `radius` pixels in every direction (a round pen): the outline shape.
std::vector<std::uint8_t> dilate(const std::vector<std::uint8_t>& coverage, int width, int height, int radius) {
    // A separate buffer, because growing in place would let pixels already grown spread again.
    std::vector<std::uint8_t> grown(coverage.size(), 0);
    // The extra half pixel rounds the pen: radius 1 gives 2.25, which admits the diagonal
    // neighbour (1 + 1 = 2); radius 2 gives 6.25, which admits (2, 1) at 5 but not (2, 2) at 8.
    float reach = (radius + 0.5f) * (radius + 0.5f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t best = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                int sy = y + dy;
                if (sy < 0 || sy >= height) continue;
                for (int dx = -radius; dx <= radius; ++dx) {
                    int sx = x + dx;
                    if (sx < 0 || sx >= width || static_cast<float>(dx * dx + dy * dy) > reach) continue;
                    best = std::max(best, coverage[static_cast<std::size_t>(sy) * width + sx]);
                }
            }
            grown[static_cast<std::size_t>(y) * width + x] = best;
        }
    }
    return grown;
}

// A glyph whose outline is known to be safe to read. Safe on any thread with its own copy of
// the font's tables.
GlyphBitmap rasteriseSafe(const stbtt_fontinfo& font, int glyphIndex, float scale, int outline) {
    GlyphBitmap bitmap;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    // An empty box is normal for a space; it takes the same way out as an oversized one.
    if (x1 <= x0 || y1 <= y0 || x1 - x0 > kLargestGlyphSide || y1 - y0 > kLargestGlyphSide) return bitmap;
    int pad = std::max(outline, 0);
    bitmap.width = x1 - x0 + 2 * pad;
    bitmap.height = y1 - y0 + 2 * pad;
    // The image starts `pad` pixels earlier on both axes, so the glyph itself stays in place when
    // its outline is added.
    bitmap.offsetX = x0 - pad;
    bitmap.offsetY = y0 - pad;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    // Leaves a margin of `pad` on every side for dilate() to grow into. A 10 x 12 glyph with pad 2
    // gets a 14 x 16 bitmap and starts at byte 2 * 14 + 2 = 30; the row stride is the full 14.
    std::uint8_t* inner = bitmap.coverage.data() + static_cast<std::size_t>(pad) * bitmap.width + pad;
    stbtt_MakeGlyphBitmap(&font, inner, x1 - x0, y1 - y0, bitmap.width, scale, scale, glyphIndex);
    if (pad > 0) bitmap.coverage = dilate(bitmap.coverage, bitmap.width, bitmap.height, pad);
    return bitmap;
}

}  // namespace

// data_ is declared before check_, so check_ is built from the filled member and not from the
// moved-out parameter. create() completes the face.
FontFace::FontFace(std::vector<std::uint8_t> data, const std::string& name)
    : data_(std::move(data)), check_(data_), font_(std::make_unique<stbtt_fontinfo>()), atlas_(name) {}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the whole
// type to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::create(std::vector<std::uint8_t> data, const std::string& name) {
    if (data.empty()) return nullptr;
    std::unique_ptr<FontFace> face(new FontFace(std::move(data), name));
    // Must come before any stbtt call: stb_truetype trusts the offsets in the file and does not
    // check them against the buffer's length.
    if (const char* problem = face->check_.problem()) {
        logTagged("render", "font \"%s\" is damaged (%s): not used", name.c_str(), problem);
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(face->font_.get(), face->data_.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(face->font_.get(), &face->ascent_, &face->descent_, &face->lineGap_);
    // These are table offsets, 0 when the font lacks the table; with neither, kerning() returns at
    // once.
    face->hasKerning_ = face->font_->kern != 0 || face->font_->gpos != 0;
    return face;
}

std::size_t FontFace::rasterisedGlyphCount() { return rasterised; }

// For example 12.3 becomes 49.2 quarters, rounds to 49 and gives 12.25. Negative sizes become 0.
float FontFace::quantiseSize(float size) { return std::round(std::max(size, 0.0f) * 4) / 4; }

float FontFace::scaleForSize(float size) const {
    return stbtt_ScaleForMappingEmToPixels(font_.get(), quantiseSize(size));
}

float FontFace::ascent(float size) const { return static_cast<float>(ascent_) * scaleForSize(size); }

float FontFace::lineHeight(float size) const {
    // Descent is negative below the baseline, so subtracting it adds: 800, -200 and a gap of 100
    // make 1100 font units.
    return static_cast<float>(ascent_ - descent_ + lineGap_) * scaleForSize(size);
}

// Index 0 is the font's missing-character glyph, and draws() takes it to mean that this face lacks
// c. The returned reference outlasts later insertions, since unordered_map does not move its
// elements.
const FontFace::CharInfo& FontFace::info(char32_t c) const {
    auto found = chars_.find(c);
    if (found != chars_.end()) return found->second;
    CharInfo info{c > kLastCodePoint ? 0 : stbtt_FindGlyphIndex(font_.get(), static_cast<int>(c)), 0};
    // A damaged character map may name glyphs the font does not have, and an outline may be
    // damaged: those draw as a character the font lacks.
    if (info.index < 0 || info.index >= glyphCount() || !outlineSafe(info.index)) info.index = 0;
    // Read after the index is settled, so a replaced glyph also gets the advance of glyph 0 and
    // the layout matches what is drawn.
    stbtt_GetGlyphHMetrics(font_.get(), info.index, &info.advance, nullptr);
    return chars_.emplace(c, info).first->second;
}

const FontFace& FontFace::faceFor(char32_t c) const {
    // When neither face has c, this one keeps it and draws its own glyph 0.
    return !draws(c) && fallback_ && fallback_->draws(c) ? *fallback_ : *this;
}

FontFace& FontFace::faceFor(char32_t c) {
    return const_cast<FontFace&>(static_cast<const FontFace&>(*this).faceFor(c));
}

float FontFace::advance(char32_t c, float size) const {
    const FontFace& face = faceFor(c);
    // Scaled by the face that draws c, since two fonts may divide the em into different numbers of
    // units.
    return static_cast<float>(face.info(c).advance) * face.scaleForSize(size);
}

float FontFace::kerning(char32_t left, char32_t right, float size) const {
    // Pairs across two faces are not kerned.
    if (!hasKerning_ || &faceFor(left) != this || &faceFor(right) != this) return 0;
    int a = info(left).index, b = info(right).index;
    std::uint64_t key = pairKey(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
    auto found = kerning_.find(key);
    // Cached in font units, so one entry serves every size.
    if (found == kerning_.end()) found = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(font_.get(), a, b)).first;
    return static_cast<float>(found->second) * scaleForSize(size);
}

bool FontFace::outlineSafe(int glyphIndex) const {
    const char* problem = check_.outlineProblem(glyphIndex);
    if (problem && !damageLogged_) {
        logTagged("render", "font \"%s\" has a damaged glyph (%s): such glyphs are drawn as missing",
                  atlas_.name().c_str(), problem);
        damageLogged_ = true;
    }
    return !problem;
}

// Does not turn to the fallback: the caller picks the face with faceFor() first.
const AtlasGlyph& FontFace::glyph(char32_t c, float size, int outline) { return glyphAt(info(c).index, size, outline); }

const AtlasGlyph& FontFace::glyphAt(int index, float size, int outline) {
    float quantised = quantiseSize(size);
    std::uint64_t key = glyphKey(index, quantised, outline);
    if (const AtlasGlyph* known = atlas_.find(key)) return *known;
    ++rasterised;
    auto pending = pending_.find(key);
    if (pending == pending_.end()) return atlas_.add(key, rasterise(index, quantised, outline));
    // Batch and slot are copied out before the erase destroys their entry; the shared pointer
    // keeps the bitmaps alive until the image is in the atlas.
    const std::shared_ptr<Batch> batch = pending->second.batch;
    const std::size_t slot = pending->second.slot;
    pending_.erase(pending);
    // One glyph takes less than waking up after a worker's batch would.
    const std::vector<GlyphBitmap>* bitmaps = batch->getUnlessUnderWay();
    return atlas_.add(key, bitmaps ? (*bitmaps)[slot] : rasterise(index, quantised, outline));
}

GlyphBitmap FontFace::rasterise(int glyphIndex, float size, int outline) const {
    if (!outlineSafe(glyphIndex)) return GlyphBitmap();
    return rasteriseSafe(*font_, glyphIndex, scaleForSize(size), outline);
}

void FontFace::prefetch(const std::u32string& text, float size, int outline) {
    if (!workersAvailable()) return;
    const float quantised = quantiseSize(size);
    // Kept apart because a glyph index has meaning only within its own face.
    std::vector<int> own, fallen;
    for (char32_t c : text) {
        FontFace& owner = faceFor(c);
        const int index = owner.info(c).index;
        std::vector<int>& wanted = &owner == this ? own : fallen;
        const std::uint64_t key = glyphKey(index, quantised, outline);
        // Skips what is in the atlas, awaited from an earlier batch or repeated in this text.
        // Outlines are checked here, on the calling thread, because the worker rasterises without
        // checking.
        if (owner.atlas_.find(key) || owner.pending_.count(key) ||
            std::find(wanted.begin(), wanted.end(), index) != wanted.end() || !owner.outlineSafe(index))
            continue;
        wanted.push_back(index);
    }
    prefetchOwn(own, quantised, outline);
    if (fallback_) fallback_->prefetchOwn(fallen, quantised, outline);
}

void FontFace::prefetchOwn(const std::vector<int>& glyphIndices, float size, int outline) {
    if (glyphIndices.empty()) return;
    atlas_.prepareFirstPage();
    // The worker reads its own copy of the font's tables, which point into data_: data_ outlives
    // the batch, which the face waits for before it goes.
    auto batch = std::make_shared<Batch>([font = *font_, glyphIndices, scale = scaleForSize(size), outline] {
        std::vector<GlyphBitmap> bitmaps;
        // Blank bitmaps are kept too, so that slot i always belongs to glyphIndices[i].
        for (int index : glyphIndices) bitmaps.push_back(rasteriseSafe(font, index, scale, outline));
        return bitmaps;
    });
    // `size` arrives already quantised, so these keys equal the ones glyphAt() builds. All entries
    // share the batch, which lives until the last of them is taken.
    for (std::size_t slot = 0; slot < glyphIndices.size(); ++slot)
        pending_.emplace(glyphKey(glyphIndices[slot], size, outline), Pending{batch, slot});
}

}  // namespace engine
