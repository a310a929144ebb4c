#pragma once
// The glyph images of one font file, all sizes together, packed in rows ("shelves") into
// textures of up to 2048 x 2048 pixels. Sharing one texture across sizes lets the renderer
// draw many labels in one batch. A page grows by doubling before a new one is started;
// growing keeps every glyph where it was, so only texture coordinates need the new size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/background_work.h"
#include "engine/base/ref_counted.h"
#include "engine/render/texture.h"

namespace engine {

// A rasterised glyph: coverage rows, top row first, and where its top-left pixel lies relative
// to the pen on the baseline (pixels, y down).
struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    std::vector<std::uint8_t> coverage;
};

// A glyph's rectangle in an atlas page, in pixels; empty (width 0) for blank glyphs.
struct AtlasGlyph {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const AtlasGlyph* find(std::uint64_t key) const;
    // Copies the bitmap into a page; a glyph larger than a whole page stays blank.
    const AtlasGlyph& add(std::uint64_t key, const GlyphBitmap& bitmap);
    Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture.get(); }
    std::size_t pageCount() const { return pages_.size(); }
    // Makes the first page ahead of the first glyph added, and has a worker bring its memory in:
    // taking it a piece at a time as glyphs land cost a screen's first glyphs a good part of
    // their time.
    void prepareFirstPage();

private:
    struct Shelf {
        int y, height, usedWidth;
    };
    struct Page {
        RefPtr<Texture> texture;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    bool reserve(int width, int height, AtlasGlyph& slot);
    bool placeOnPage(Page& page, int width, int height, int& x, int& y) const;
    void startPage();
    void copyIn(const GlyphBitmap& bitmap, const AtlasGlyph& slot);

    std::string name_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    // After the pages: it goes first, waiting for a worker at it, so that its page outlives it.
    std::unique_ptr<BackgroundWork<bool>> bringingIn_;
};

}  // namespace engine
