#include "engine/text/font_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kFirstPageSize = 512;
constexpr int kLargestPageSize = 2048;
// Empty pixels around each glyph, so that linear filtering never picks up a neighbour.
constexpr int kGap = 2;

// A shelf taller than this for a glyph wastes more room than opening a new one.
bool shelfFits(int shelfHeight, int glyphHeight) {
    return shelfHeight >= glyphHeight && shelfHeight <= glyphHeight + glyphHeight / 4 + 2;
}

}  // namespace

const AtlasGlyph* GlyphAtlas::find(std::uint64_t key) const {
    auto found = glyphs_.find(key);
    return found == glyphs_.end() ? nullptr : &found->second;
}

const AtlasGlyph& GlyphAtlas::add(std::uint64_t key, const GlyphBitmap& bitmap) {
    AtlasGlyph slot;
    slot.offsetX = bitmap.offsetX;
    slot.offsetY = bitmap.offsetY;
    if (bitmap.width > 0 && bitmap.height > 0 && reserve(bitmap.width, bitmap.height, slot)) copyIn(bitmap, slot);
    return glyphs_[key] = slot;
}

bool GlyphAtlas::placeOnPage(Page& page, int width, int height, int& x, int& y) const {
    int pageWidth = page.texture->getPixelsWide(), pageHeight = page.texture->getPixelsHigh();
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        bool room = shelf.usedWidth + width <= pageWidth;
        if (room && shelfFits(shelf.height, height) && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best && page.nextShelfY + height <= pageHeight && width <= pageWidth) {
        page.shelves.push_back({page.nextShelfY, height, 0});
        page.nextShelfY += height;
        best = &page.shelves.back();
    }
    if (!best) return false;
    x = best->usedWidth;
    y = best->y;
    best->usedWidth += width;
    return true;
}

bool GlyphAtlas::reserve(int width, int height, AtlasGlyph& slot) {
    int cellWidth = width + 2 * kGap, cellHeight = height + 2 * kGap;
    if (cellWidth > kLargestPageSize || cellHeight > kLargestPageSize) return false;
    if (pages_.empty()) startPage();
    int x = 0, y = 0;
    while (!placeOnPage(pages_.back(), cellWidth, cellHeight, x, y)) {
        Texture* texture = pages_.back().texture.get();
        int size = texture->getPixelsWide();
        if (size < kLargestPageSize) {
            bringingIn_.reset();  // its memory is about to go
            if (!texture->resize(size * 2, size * 2, Texture::Seen::NOT_YET)) return false;
        } else {
            startPage();
        }
    }
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x = x + kGap;
    slot.y = y + kGap;
    slot.width = width;
    slot.height = height;
    return true;
}

void GlyphAtlas::prepareFirstPage() {
    if (!pages_.empty()) return;
    startPage();
    // The worker touches the page's memory, never its pixels.
    const PixelBuffer* pixels = &page(0)->pixels();
    bringingIn_ = std::make_unique<BackgroundWork<bool>>([pixels] { return pixels->bringIntoMemory(); });
}

void GlyphAtlas::startPage() {
    std::string key = "glyphs:" + name_ + ":" + std::to_string(pages_.size());
    Page page;
    page.texture = Texture::createClear(kFirstPageSize, kFirstPageSize, key);
    pages_.push_back(std::move(page));
}

// Glyphs are white with the coverage as alpha, premultiplied, so the vertex colour tints them.
void GlyphAtlas::copyIn(const GlyphBitmap& bitmap, const AtlasGlyph& slot) {
    Texture* texture = page(slot.page);
    std::size_t pageWidth = static_cast<std::size_t>(texture->getPixelsWide());
    const Rect texels(static_cast<float>(slot.x), static_cast<float>(slot.y), static_cast<float>(bitmap.width),
                      static_cast<float>(bitmap.height));
    PixelBuffer& pixels = texture->mutablePixels(texels, Texture::Seen::NOT_YET);
    if (pixels.empty()) return;  // a page whose memory could not be had shows no glyphs
    for (int row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* from = bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width;
        std::uint8_t* to = pixels.data() + ((slot.y + row) * pageWidth + slot.x) * 4;
        for (int col = 0; col < bitmap.width; ++col, to += 4) {
            const std::uint32_t pixel = from[col] * 0x01010101u;  // the coverage in all four bytes
            std::memcpy(to, &pixel, 4);
        }
    }
}

}  // namespace engine
