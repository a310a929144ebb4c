// Lays screenshots out on one sheet: a grid of cells, each image shrunk to fit its cell with
// its shape kept, a caption under it.
//
//   contact_sheet OUT.png FONT.ttf COLUMNS CAPTION IN.png [CAPTION IN.png]...
//
// Cells are filled row by row. Build: g++ -std=c++17 -O2 tools/contact_sheet.cpp -o contact_sheet
// (needs libstb-dev).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

namespace {

// With the gap, cells repeat every 270 + 6 = 276 pixels across and every 480 + 28 + 6 = 514 down.
constexpr int CELL_WIDTH = 270, IMAGE_HEIGHT = 480, CAPTION_HEIGHT = 28, GAP = 6;
constexpr float CAPTION_PIXELS = 18;

// Pixels are stored as three bytes each, row by row from the top. The buffer must hold width *
// height * 3 bytes before set is called, since set checks coordinates against width and height,
// not against the buffer.
struct Sheet {
    int width, height;
    std::vector<unsigned char> rgb;
    void set(int x, int y, const unsigned char* c, float alpha = 1) {
        // Clips silently, so a caption may run past the edge of the sheet.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        // Blends towards the colour: 40 under 235 at alpha 0.5 gives 137, and alpha 1 replaces the
        // old value.
        for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(p[i] + (c[i] - p[i]) * alpha);
    }
};

// Box-filtered down to fit the cell (never enlarged), centred in its image area.
bool drawImage(Sheet& sheet, const std::string& file, int cellX, int cellY) {
    int w = 0, h = 0, n = 0;
    // The final 3 asks for RGB whatever the file holds; n receives the file's own channel count
    // and is not used.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!pixels) return false;
    // The tighter side decides. A 540x480 image gives min(1, 0.5, 1) = 0.5, so it becomes 270x240
    // and starts 120 below the cell's top.
    const float scale = std::min({1.0f, static_cast<float>(CELL_WIDTH) / w, static_cast<float>(IMAGE_HEIGHT) / h});
    // A very thin image could round down to zero pixels; at least one is kept.
    const int outW = std::max(1, static_cast<int>(w * scale)), outH = std::max(1, static_cast<int>(h * scale));
    const int left = cellX + (CELL_WIDTH - outW) / 2, top = cellY + (IMAGE_HEIGHT - outH) / 2;
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            // The source columns that fall into output column x. At 540 to 270, x = 10 covers
            // columns 20 and 21. Each span starts where the previous one ended, and it holds at
            // least one pixel, so count below is never zero.
            const int x0 = x * w / outW, x1 = std::max(x0 + 1, (x + 1) * w / outW);
            const int y0 = y * h / outH, y1 = std::max(y0 + 1, (y + 1) * h / outH);
            long sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int i = 0; i < 3; ++i) sum[i] += pixels[(static_cast<std::size_t>(sy) * w + sx) * 3 + i];
            const long count = static_cast<long>(x1 - x0) * (y1 - y0);
            const unsigned char c[3] = {static_cast<unsigned char>(sum[0] / count),
                                        static_cast<unsigned char>(sum[1] / count),
                                        static_cast<unsigned char>(sum[2] / count)};
            sheet.set(left + x, top + y, c);
        }
    }
    stbi_image_free(pixels);
    return true;
}

// Draws from left to right on the given baseline, taking each byte of the text as one code point,
// which suits ASCII captions. There is no wrapping or kerning.
void drawCaption(Sheet& sheet, const stbtt_fontinfo& font, const std::string& text, int cellX, int baseline) {
    const float scale = stbtt_ScaleForPixelHeight(&font, CAPTION_PIXELS);
    const unsigned char white[3] = {235, 235, 235};
    float x = static_cast<float>(cellX + 4);
    for (unsigned char ch : text) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&font, ch, &advance, &bearing);
        stbtt_GetCodepointBitmapBox(&font, ch, scale, scale, &x0, &y0, &x1, &y1);
        // A space has an empty box; one byte keeps the buffer non-empty, and the loops below then
        // do nothing.
        std::vector<unsigned char> glyph(static_cast<std::size_t>(std::max(1, (x1 - x0) * (y1 - y0))));
        stbtt_MakeCodepointBitmap(&font, glyph.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale, ch);
        for (int gy = 0; gy < y1 - y0; ++gy)
            for (int gx = 0; gx < x1 - x0; ++gx)
                sheet.set(static_cast<int>(x) + x0 + gx, baseline + y0 + gy, white,
                          glyph[static_cast<std::size_t>(gy) * (x1 - x0) + gx] / 255.0f);
        // The pen stays fractional and is cut to whole pixels only when drawing, so rounding
        // errors do not add up along the text.
        x += advance * scale;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // After the first four entries of argv come caption and file pairs: at least one, and no half
    // pair.
    if (argc < 6 || (argc - 4) % 2 != 0) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png FONT.ttf COLUMNS CAPTION IN.png [CAPTION IN.png]...\n");
        return 2;
    }
    std::ifstream fontFile(argv[2], std::ios::binary);
    // The font info keeps pointing into these bytes, so they must live as long as the font is
    // used. A file that cannot be opened yields an empty vector, caught below.
    const std::vector<unsigned char> fontData((std::istreambuf_iterator<char>(fontFile)), {});
    stbtt_fontinfo font;
    if (fontData.empty() || !stbtt_InitFont(&font, fontData.data(), 0)) {
        std::fprintf(stderr, "cannot read the font %s\n", argv[2]);
        return 1;
    }
    // Text that is not a number reads as 0 and becomes one column, which also avoids dividing by
    // zero below.
    const int columns = std::max(1, std::atoi(argv[3]));
    // Rows are rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3.
    const int cells = (argc - 4) / 2, rows = (cells + columns - 1) / columns;
    const int cellStep = CELL_WIDTH + GAP, rowStep = IMAGE_HEIGHT + CAPTION_HEIGHT + GAP;
    // Every step includes one gap; the extra one closes the border. Three columns are 3 * 276 + 6
    // = 834 wide.
    Sheet sheet{columns * cellStep + GAP, rows * rowStep + GAP, {}};
    // All bytes start at 40, a dark grey that shows in gaps and around smaller images.
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 40);
    for (int i = 0; i < cells; ++i) {
        const int cellX = GAP + (i % columns) * cellStep, cellY = GAP + (i / columns) * rowStep;
        const std::string caption = argv[4 + 2 * i], file = argv[5 + 2 * i];
        if (!drawImage(sheet, file, cellX, cellY)) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            // Stops before anything is written, so one unreadable image means no new sheet.
            return 1;
        }
        // The baseline lies 8 pixels above the bottom of the caption strip, leaving room for
        // descenders.
        drawCaption(sheet, font, caption, cellX, cellY + IMAGE_HEIGHT + CAPTION_HEIGHT - 8);
    }
    if (!stbi_write_png(argv[1], sheet.width, sheet.height, 3, sheet.rgb.data(), sheet.width * 3)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
