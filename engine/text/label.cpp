#include "engine/text/label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/frame_change.h"
#include "engine/render/render_context.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/render/texture_cache.h"
#include "engine/text/font_catalog.h"
#include "engine/text/font_face.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_utf8.h"

namespace engine {

namespace {

enum class GlyphSource { SYSTEM_FONT, TTF_FILE, CHAR_MAP };
// Drawn in this order: shadows beneath outlines beneath the glyphs.
enum class Layer { SHADOW, OUTLINE, TEXT };

// One glyph image: where it stands in the label (points, y up) and where it lies in its
// texture (pixels, top row first). Texture coordinates follow the texture's current size at
// draw time, since glyph atlases grow.
struct GlyphQuad {
    Texture* texture;
    Layer layer;
    Rect box;
    Rect cell;
};

class FontMetrics : public TextMetrics {
public:
    FontMetrics(const FontFace& face, float size) : face_(face), size_(size) {}
    float advance(char32_t c) const override { return face_.advance(c, size_); }
    float kerning(char32_t l, char32_t r) const override { return face_.kerning(l, r, size_); }
    float ascent() const override { return face_.ascent(size_); }
    float lineHeight() const override { return face_.lineHeight(size_); }

private:
    const FontFace& face_;
    float size_;
};

// Digit atlases: every character is one cell wide and a line is one cell high.
class CellMetrics : public TextMetrics {
public:
    CellMetrics(float width, float height) : width_(width), height_(height) {}
    float advance(char32_t) const override { return width_; }
    float ascent() const override { return height_; }  // the cell stands on the baseline
    float lineHeight() const override { return height_; }

private:
    float width_, height_;
};

// Label points to frame pixels. A label whose plane faces the camera (no turn about the x or
// y axis: depth does not change across it) is seen through the perspective camera at one
// constant scale, so three projected points stand for all of its corners; a turned label
// projects each corner.
class FrameMapping {
public:
    FrameMapping(const RenderContext& context, const Mat4& world) : context_(context), world_(world) {
        facing_ = world.m[2] == 0 && world.m[6] == 0;
        if (!facing_) return;
        origin_ = project(0, 0);
        xStep_ = project(1, 0) - origin_;
        yStep_ = project(0, 1) - origin_;
    }
    Vec2 operator()(float x, float y) const { return facing_ ? origin_ + xStep_ * x + yStep_ * y : project(x, y); }

private:
    Vec2 project(float x, float y) const { return context_.project(world_.transformPoint(Vec3(x, y, 0))); }
    const RenderContext& context_;
    const Mat4& world_;
    bool facing_ = false;
    Vec2 origin_, xStep_, yStep_;
};

// Straight colour and opacity (0..1) to the premultiplied vertex colour.
Color4B premultiplied(Color3B rgb, float alpha) {
    auto scale = [alpha](std::uint8_t c) { return static_cast<std::uint8_t>(c * alpha + 0.5f); };
    return Color4B(scale(rgb.r), scale(rgb.g), scale(rgb.b), static_cast<std::uint8_t>(255 * alpha + 0.5f));
}

Color3B multiply(Color3B a, Color3B b) {
    return Color3B(static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
                   static_cast<std::uint8_t>(a.b * b.b / 255));
}

Color3B rgbOf(Color4B c) { return Color3B(c.r, c.g, c.b); }

bool glyphFillHidden = false;
// Some label's quads went stale since the director last asked (see Label::takeGlyphsDue).
bool glyphsDue = false;

// Frame pixels per design point.
float pixelScaleOf(const View* view) { return view ? std::max(view->getScaleX(), view->getScaleY()) : 1; }

}  // namespace

struct Label::Impl {
    GlyphSource source = GlyphSource::SYSTEM_FONT;
    std::string systemFontName;
    TTFConfig ttf;
    FontFace* face = nullptr;  // owned by the font catalog; null when no font could be had
    RefPtr<Texture> charMap;
    int itemWidth = 0, itemHeight = 0, startChar = 0;

    bool shadow = false;
    Color4B outlineColor = Color4B::BLACK, shadowColor = Color4B::BLACK;
    int outlineWidth = 0;  // 0: no outline
    Vec2 shadowOffset;

    TextLayout layout;
    bool quadsDirty = true;
    // Glyphs are rasterised at the size they are seen at on the frame (frame pixels per point),
    // so that a large frame does not magnify small images; the layout and the quads stay in
    // points. A label built before it is drawn takes the view it will be drawn through.
    float pixelScale = pixelScaleOf(Director::instance().getView());
    std::vector<GlyphQuad> quads;
    std::vector<Quad> batch;  // kept between draws to spare allocations

    // A new label with its text and box; finish() completes it.
    static Label* start(const std::string& text, float fontSize, const Size& dimensions, TextHAlignment hAlign,
                        TextVAlignment vAlign);
    // Factory tail: choose the font, measure, hand the label out autoreleased.
    static Label* finish(Label* label);
    void useTTFConfig(const TTFConfig& config);
    void selectFont();
    void measure(Label& label);
    void buildQuads(const Label& label);
    void addCharMapQuads();
    void addFontQuads(float size);
    void prefetchGlyphs(const Label& label);
    void usePixelScale(float scale);
    void staleQuads() {
        quadsDirty = true;
        glyphsDue = true;
    }
    void draw(const Label& label, RenderContext& context, const Mat4& worldTransform);
    Color4B layerColor(const Label& label, Layer layer, float alpha) const;
};

void Label::Impl::selectFont() {
    switch (source) {
        case GlyphSource::SYSTEM_FONT: face = fontForSystemName(systemFontName); break;
        case GlyphSource::TTF_FILE: face = fontForFile(ttf.fontFilePath); break;
        case GlyphSource::CHAR_MAP: face = nullptr; break;
    }
}

void Label::Impl::measure(Label& label) {
    TextLayoutOptions options{label.maxLineWidth_, label.dimensions_, label.hAlign_, label.vAlign_};
    std::u32string text = decodeUtf8(label.text_);
    if (source == GlyphSource::CHAR_MAP && charMap) {
        layout = layoutText(text, CellMetrics(static_cast<float>(itemWidth), static_cast<float>(itemHeight)), options);
    } else if (source != GlyphSource::CHAR_MAP && face) {
        layout = layoutText(text, FontMetrics(*face, label.fontSize_), options);
    } else {
        layout = TextLayout();  // nothing to draw with: an empty box
    }
    label.setContentSize(layout.size);
    staleQuads();
    markFrameChanged();
    prefetchGlyphs(label);
}

void Label::Impl::buildQuads(const Label& label) {
    quads.clear();
    if (source == GlyphSource::CHAR_MAP) {
        addCharMapQuads();
    } else if (face) {
        addFontQuads(label.fontSize_);
    }
    if (shadow) {
        // The shadow repeats the outermost shape (the outline when there is one), beneath it.
        Layer cast = outlineWidth > 0 && source != GlyphSource::CHAR_MAP ? Layer::OUTLINE : Layer::TEXT;
        std::vector<GlyphQuad> shadows;
        for (const GlyphQuad& quad : quads) {
            if (quad.layer != cast) continue;
            GlyphQuad copy = quad;
            copy.layer = Layer::SHADOW;
            copy.box.origin = copy.box.origin + shadowOffset;
            shadows.push_back(copy);
        }
        quads.insert(quads.begin(), shadows.begin(), shadows.end());
    }
    quadsDirty = false;
}

void Label::Impl::addCharMapQuads() {
    if (!charMap || itemWidth <= 0 || itemHeight <= 0) return;
    int columns = charMap->getPixelsWide() / itemWidth;
    int cells = columns * (charMap->getPixelsHigh() / itemHeight);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        int index = static_cast<int>(glyph.codepoint) - startChar;
        if (index < 0 || index >= cells) continue;  // no cell for it: a blank of one cell
        Rect cell(static_cast<float>(index % columns * itemWidth), static_cast<float>(index / columns * itemHeight),
                  static_cast<float>(itemWidth), static_cast<float>(itemHeight));
        quads.push_back({charMap.get(), Layer::TEXT, Rect(glyph.x, glyph.baseline, cell.size.width, cell.size.height),
                         cell});
    }
}

namespace {

// Glyph images are in pixels at the point size times the pixel scale; their boxes are divided
// back to points by the ratio of the two quantised sizes, so the images fill exactly what the
// layout measured. Outlines keep their width in points.
struct GlyphSizes {
    GlyphSizes(float pointSize, float pixelScale, int outlineWidth)
        : pixelSize(FontFace::quantiseSize(pointSize * pixelScale)) {
        const float points = FontFace::quantiseSize(pointSize);
        perPoint = points > 0 ? pixelSize / points : 1;
        outlinePixels = static_cast<int>(std::lround(static_cast<float>(outlineWidth) * perPoint));
    }
    float pixelSize, perPoint;
    int outlinePixels;
};

}  // namespace

void Label::Impl::addFontQuads(float size) {
    const GlyphSizes sizes(size, pixelScale, outlineWidth);
    const float pixelSize = sizes.pixelSize, perPoint = sizes.perPoint;
    auto quadFor = [&](const PlacedGlyph& placed, int outlineSize, Layer layer) {
        FontFace& owner = face->faceFor(placed.codepoint);
        const AtlasGlyph& glyph = owner.glyph(placed.codepoint, pixelSize, outlineSize);
        if (glyph.width == 0) return;
        auto w = static_cast<float>(glyph.width), h = static_cast<float>(glyph.height);
        float left = placed.x + static_cast<float>(glyph.offsetX) / perPoint;
        float top = placed.baseline - static_cast<float>(glyph.offsetY) / perPoint;
        quads.push_back({owner.atlas().page(glyph.page), layer, Rect(left, top - h / perPoint, w / perPoint, h / perPoint),
                         Rect(static_cast<float>(glyph.x), static_cast<float>(glyph.y), w, h)});
    };
    if (outlineWidth > 0) {
        for (const PlacedGlyph& placed : layout.glyphs) quadFor(placed, sizes.outlinePixels, Layer::OUTLINE);
    }
    for (const PlacedGlyph& placed : layout.glyphs) quadFor(placed, 0, Layer::TEXT);
}

// A label is drawn soon after it is measured: its glyphs are rasterised on workers meanwhile.
void Label::Impl::prefetchGlyphs(const Label& label) {
    if (source == GlyphSource::CHAR_MAP || !face) return;
    std::u32string text;
    for (const PlacedGlyph& placed : layout.glyphs) text.push_back(placed.codepoint);
    const GlyphSizes sizes(label.fontSize_, pixelScale, outlineWidth);
    if (outlineWidth > 0) face->prefetch(text, sizes.pixelSize, sizes.outlinePixels);
    face->prefetch(text, sizes.pixelSize, 0);
}

Color4B Label::Impl::layerColor(const Label& label, Layer layer, float alpha) const {
    switch (layer) {
        case Layer::SHADOW: return premultiplied(rgbOf(shadowColor), alpha * shadowColor.a / 255);
        case Layer::OUTLINE: return premultiplied(rgbOf(outlineColor), alpha * outlineColor.a / 255);
        case Layer::TEXT: break;
    }
    Color3B rgb = multiply(rgbOf(label.textColor_), label.getDisplayedColor());
    return premultiplied(rgb, alpha * label.textColor_.a / 255);
}

void Label::Impl::draw(const Label& label, RenderContext& context, const Mat4& worldTransform) {
    if (quads.empty()) return;
    float alpha = label.getDisplayedOpacity() / 255.0f;  // the context applies its own fade
    bool effects = shadow || outlineWidth > 0;
    const Color4B text = layerColor(label, Layer::TEXT, alpha);
    const Color4B colors[3] = {effects ? layerColor(label, Layer::SHADOW, alpha) : text,
                               effects ? layerColor(label, Layer::OUTLINE, alpha) : text, text};
    const FrameMapping toFrame(context, worldTransform);
    auto corner = [&](float x, float y, float u, float v, Color4B c) {
        Vec2 p = toFrame(x, y);
        return QuadVertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a};
    };
    auto flush = [&](const Texture* texture) {
        context.addQuads(texture, BlendMode::PREMULTIPLIED, batch.data(), batch.size());
        batch.clear();
    };
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const GlyphQuad& q = quads[i];
        if (i > 0 && q.texture != quads[i - 1].texture) flush(quads[i - 1].texture);
        if (glyphFillHidden && q.layer == Layer::TEXT) continue;
        auto texW = static_cast<float>(q.texture->getPixelsWide()), texH = static_cast<float>(q.texture->getPixelsHigh());
        float u0 = q.cell.minX() / texW, u1 = q.cell.maxX() / texW;
        float vTop = q.cell.minY() / texH, vBottom = q.cell.maxY() / texH;
        Color4B c = colors[static_cast<int>(q.layer)];
        batch.push_back({{corner(q.box.minX(), q.box.minY(), u0, vBottom, c),
                          corner(q.box.maxX(), q.box.minY(), u1, vBottom, c),
                          corner(q.box.minX(), q.box.maxY(), u0, vTop, c),
                          corner(q.box.maxX(), q.box.maxY(), u1, vTop, c)}});
    }
    flush(quads.back().texture);
}

// --- creation ---------------------------------------------------------------------------

Label::Label() : impl_(std::make_unique<Impl>()) { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label::~Label() = default;

Label* Label::Impl::start(const std::string& text, float fontSize, const Size& dimensions, TextHAlignment hAlign,
                          TextVAlignment vAlign) {
    auto* label = new Label();
    label->text_ = text;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    return label;
}

Label* Label::Impl::finish(Label* label) {
    label->impl_->selectFont();
    label->impl_->measure(*label);
    label->autorelease();
    return label;
}

void Label::Impl::useTTFConfig(const TTFConfig& config) {
    source = GlyphSource::TTF_FILE;
    ttf = config;
    if (config.outlineSize > 0) outlineWidth = config.outlineSize;
}

Label* Label::create() { return createWithSystemFont("", "", 12); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    TTFConfig config;
    config.fontFilePath = fontFile;
    config.fontSize = fontSize;
    Label* label = Impl::start(text, fontSize, dimensions, hAlign, vAlign);
    label->impl_->useTTFConfig(config);
    return Impl::finish(label);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            int maxLineWidth) {
    Label* label = Impl::start(text, config.fontSize, Size(), hAlign, TextVAlignment::TOP);
    label->maxLineWidth_ = static_cast<float>(maxLineWidth);
    label->impl_->useTTFConfig(config);
    return Impl::finish(label);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = Impl::start(text, fontSize, dimensions, hAlign, vAlign);
    label->impl_->systemFontName = fontName;
    return Impl::finish(label);
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    auto* label = new Label();
    Impl& impl = *label->impl_;
    impl.source = GlyphSource::CHAR_MAP;
    impl.charMap = TextureCache::instance().addImage(charMapFile);  // null: logged there, the label stays empty
    impl.itemWidth = itemWidth;
    impl.itemHeight = itemHeight;
    impl.startChar = startChar;
    label->fontSize_ = static_cast<float>(itemHeight);  // a digit atlas's text is one cell high
    return Impl::finish(label);
}

// --- settings: each re-measures at once ----------------------------------------------------

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    impl_->measure(*this);
}

void Label::setSystemFontName(const std::string& name) {
    impl_->source = GlyphSource::SYSTEM_FONT;
    impl_->systemFontName = name;
    impl_->selectFont();
    impl_->measure(*this);
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    impl_->measure(*this);
}

void Label::setTTFConfig(const TTFConfig& config) {
    fontSize_ = config.fontSize;
    impl_->useTTFConfig(config);
    impl_->selectFont();
    impl_->measure(*this);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    impl_->measure(*this);
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    impl_->measure(*this);
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    impl_->measure(*this);
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    markFrameChanged();
}

void Label::enableOutline(const Color4B& color, int width) {
    impl_->outlineColor = color;
    impl_->outlineWidth = std::max(width, 0);
    impl_->staleQuads();
    markFrameChanged();
    impl_->prefetchGlyphs(*this);
}

// Blur is not drawn: the game's shadows are sharp.
void Label::enableShadow(const Color4B& color, const Size& offset, int /*blur*/) {
    impl_->shadow = true;
    impl_->shadowColor = color;
    impl_->shadowOffset = Vec2(offset.width, offset.height);
    impl_->staleQuads();
    markFrameChanged();
}

void Label::disableEffects() {
    impl_->outlineWidth = 0;
    impl_->shadow = false;
    impl_->staleQuads();
    markFrameChanged();
}

// Glyph atlases are shared by every label of a font, so only a digit atlas takes a filter.
void Label::setTextureFilter(Texture::Filter filter) {
    if (impl_->source == GlyphSource::CHAR_MAP && impl_->charMap) impl_->charMap->setFilter(filter);
}

// --- drawing ------------------------------------------------------------------------------

void Label::updateContent() const {
    if (impl_->quadsDirty) impl_->buildQuads(*this);
}

void Label::Impl::usePixelScale(float scale) {
    if (scale == pixelScale) return;
    pixelScale = scale;
    quadsDirty = true;
}

void Label::draw(RenderContext& context, const Mat4& worldTransform) {
    impl_->usePixelScale(pixelScaleOf(&context.view()));
    updateContent();
    impl_->draw(*this, context, worldTransform);
}

void Label::setGlyphFillHidden(bool hidden) { glyphFillHidden = hidden; }

bool Label::takeGlyphsDue() { return std::exchange(glyphsDue, false); }

std::size_t Label::rasterisedGlyphCount() { return FontFace::rasterisedGlyphCount(); }

}  // namespace engine
