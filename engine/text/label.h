#pragma once
// Text. Three sources of glyphs: a TTF file, a named system font (an empty name is the default
// system font), or a digit atlas (an image of fixed-size cells starting at a given character).
// A font's missing glyphs (kana in a Latin font) come from the fallback font. The content size
// is the measured text box, so screens can lay out by it. Glyphs are rasterised once per font and size into a shared atlas, at the
// size the view shows them in frame pixels; a label rebuilds its quads only when its text or
// layout or the view's scale changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
};

class Label : public Node {
public:
    static Label* create();  // system font, size 12, empty
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // Digit-atlas label: `charMapFile` holds cells of itemWidth x itemHeight pixels, left to right
    // then top to bottom, the first cell showing `startChar`.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    const char* className() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& name);
    void setSystemFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTTFConfig(const TTFConfig& config);

    void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Wrap at this width in points (0: no wrapping).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed box (0 in a dimension: measured); alignment places the text within it.
    void setDimensions(float width, float height);

    // Glyph colour; the node colour (setColor) multiplies over it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int width = 1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    void disableEffects();
    // Texture sampling of a digit atlas (crisp pixels with NEAREST).
    void setTextureFilter(Texture::Filter filter);

    void draw(RenderContext& context, const Mat4& worldTransform) override;

    // Every setter re-measures at once, so getContentSize() is always the text box; the glyph
    // quads themselves are rebuilt lazily, when drawn after a change.
    void updateContent() const;
    // Every label drawn without its glyphs, outlines and shadows kept: a picture of what
    // stands behind the text, to measure the text's contrast against.
    static void setGlyphFillHidden(bool hidden);
    // Whether any label's quads went stale (new text, size, effects) since the last call: the
    // next drawing of such a label may place glyphs on a glyph page.
    static bool takeGlyphsDue();
    // How many glyphs the process has rasterised so far (benchmarks: cached text costs none).
    static std::size_t rasterisedGlyphCount();

    struct Impl;

protected:
    Label();
    ~Label() override;

private:
    std::string text_;
    float fontSize_ = 12;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    float maxLineWidth_ = 0;
    Size dimensions_;
    Color4B textColor_ = Color4B::WHITE;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
