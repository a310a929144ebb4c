/*
 * Turns code points into positioned glyphs in passes: the text is cut into lines, each line is
 * measured, the box is sized from the widths and the line count, and then a pen walks every line
 * to place its glyphs. Lines are index ranges into one string, so that string must not change once
 * breaking has begun. Measuring and placing add the same kerning and advances, which is why
 * centred and right-aligned lines land where the box says. Everything about the font comes in
 * through TextMetrics.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

struct LineRange {
    std::size_t begin, end;  // [begin, end) of the text, trailing spaces excluded
};

// U+3000, the full-width space, also falls in the first range of breaksAnywhere; wrapParagraph
// tests for spaces first, so it is dropped at a break like any other space.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written without spaces between words: a line may break before or after any of them.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

float widthOf(const std::u32string& text, LineRange line, const TextMetrics& metrics) {
    float width = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        if (i > line.begin) width += metrics.kerning(text[i - 1], text[i]);
        width += metrics.advance(text[i]);
    }
    return width;
}

std::size_t trimSpaces(const std::u32string& text, std::size_t begin, std::size_t end) {
    while (end > begin && isSpace(text[end - 1])) --end;
    return end;
}

// Breaks one paragraph [begin, end) greedily so that no line is wider than `maxWidth`;
// a word longer than a whole line is cut where it overflows.
void wrapParagraph(const std::u32string& text, std::size_t begin, std::size_t end, float maxWidth,
                   const TextMetrics& metrics, std::vector<LineRange>& lines) {
    // The do-while makes an empty paragraph yield one empty line, so blank lines keep their
    // height.
    std::size_t start = begin;
    do {
        float width = 0;
        std::size_t i = start, breakEnd = 0, breakNext = 0;
        bool haveBreak = false, overflow = false;
        for (; i < end; ++i) {
            char32_t c = text[i];
            float step = (i > start ? metrics.kerning(text[i - 1], c) : 0) + metrics.advance(c);
            // A space is never tested against the width: it may hang past the edge, because it is
            // trimmed if the line ends there.
            if (isSpace(c)) {
                haveBreak = true;
                breakEnd = i;
                breakNext = i + 1;
                width += step;
                continue;
            }
            // Recorded before the overflow test, so that this character itself can move to the
            // next line. The check on start avoids a break that would leave an empty line.
            if (breaksAnywhere(c) && i > start) {
                haveBreak = true;
                breakEnd = breakNext = i;
            }
            // The first character of a line is accepted even when it is wider than maxWidth. Each
            // pass therefore consumes at least one character and the outer loop ends.
            if (i > start && width + step > maxWidth) {
                overflow = true;
                break;
            }
            width += step;
            if (breaksAnywhere(c)) {
                haveBreak = true;
                breakEnd = breakNext = i + 1;
            }
        }
        std::size_t lineEnd = end, next = end;
        if (overflow) {
            // With advances of 10, no kerning and maxWidth 50, "ab cdef" overflows at 'e' (60).
            // The last break is the space at 2, so this line is [0, 2) and the next starts at 3.
            // Without a break the cut falls at i.
            lineEnd = haveBreak ? breakEnd : i;
            next = haveBreak ? breakNext : i;
        }
        lines.push_back({start, trimSpaces(text, start, lineEnd)});
        // Further spaces at the break are skipped, so a wrapped line never starts with one; spaces
        // that open the paragraph stay.
        start = next;
        while (start < end && isSpace(text[start])) ++start;
    } while (start < end);
}

std::vector<LineRange> breakLines(const std::u32string& text, float maxWidth, const TextMetrics& metrics) {
    std::vector<LineRange> lines;
    std::size_t begin = 0;
    for (;;) {
        // find gives npos when no newline is left, and min turns that into the end of the text. A
        // text ending in a newline gets one more, empty, line.
        std::size_t end = std::min(text.find(U'\n', begin), text.size());
        if (maxWidth > 0) {
            wrapParagraph(text, begin, end, maxWidth, metrics, lines);
        } else {
            lines.push_back({begin, trimSpaces(text, begin, end)});
        }
        if (end == text.size()) break;
        begin = end + 1;
    }
    return lines;
}

// Zero means unset on either side: a box of 200 with a maximum of 150 wraps at 150, and two zeros
// turn wrapping off.
float wrapWidth(const TextLayoutOptions& options) {
    float box = options.dimensions.width, max = options.maxLineWidth;
    if (box > 0 && max > 0) return std::min(box, max);
    return box > 0 ? box : max;
}

float lineStartX(TextHAlignment align, float boxWidth, float lineWidth) {
    switch (align) {
        case TextHAlignment::CENTER: return (boxWidth - lineWidth) / 2;
        case TextHAlignment::RIGHT: return boxWidth - lineWidth;
        case TextHAlignment::LEFT: break;
    }
    return 0;
}

// Gives the y of the first line's top, with y up. For a box of 100 and a block of 40 that is 100
// for TOP, 70 for CENTER and 40 for BOTTOM.
float blockTop(TextVAlignment align, float boxHeight, float blockHeight) {
    switch (align) {
        case TextVAlignment::CENTER: return (boxHeight + blockHeight) / 2;
        case TextVAlignment::BOTTOM: return blockHeight;
        case TextVAlignment::TOP: break;
    }
    return boxHeight;
}

}  // namespace

TextLayout layoutText(const std::u32string& rawText, const TextMetrics& metrics, const TextLayoutOptions& options) {
    std::u32string text = rawText;
    // Dropping '\r' lets CRLF text break like LF text. From here on the indices refer to this
    // copy, not to rawText.
    text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());

    std::vector<LineRange> lines = breakLines(text, wrapWidth(options), metrics);
    std::vector<float> widths;
    widths.reserve(lines.size());
    for (const LineRange& line : lines) widths.push_back(widthOf(text, line, metrics));

    TextLayout layout;
    layout.lineCount = lines.size();
    float widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    float blockHeight = metrics.lineHeight() * static_cast<float>(lines.size());
    layout.size.width = options.dimensions.width > 0 ? options.dimensions.width : widest;
    layout.size.height = options.dimensions.height > 0 ? options.dimensions.height : blockHeight;

    float top = blockTop(options.vAlign, layout.size.height, blockHeight);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // With top 40, ascent 9 and line height 12, the baselines are 31, 19 and so on downwards.
        float baseline = top - metrics.ascent() - metrics.lineHeight() * static_cast<float>(n);
        float pen = lineStartX(options.hAlign, layout.size.width, widths[n]);
        for (std::size_t i = lines[n].begin; i < lines[n].end; ++i) {
            if (i > lines[n].begin) pen += metrics.kerning(text[i - 1], text[i]);
            if (!isSpace(text[i])) layout.glyphs.push_back({text[i], pen, baseline});
            pen += metrics.advance(text[i]);
        }
    }
    return layout;
}

}  // namespace engine
