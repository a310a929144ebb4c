// The texts of the screens of a run of the headless runner, measured from its shots:
//
//   text_check [--contrast] OUTPUT SHOT.png BEHIND.png [SHOT.png BEHIND.png]...
//
// OUTPUT holds the runner's scene dumps, each after a `labels` listing; the n-th dump goes with
// the n-th pair of shots, the frame as drawn (`shot`) and the same frame without the labels'
// glyphs (`shot-behind-text`). A label's ink is the pixels of its box that its glyphs change.
// Every screen, in every language:
// - a text's ink stands inside the frame and runs into no other text's ink;
// - it keeps off the cards and buttons it is not part of, and inside the one it stands on.
// With --contrast, every text pixel is also measured against the pixel behind it (background,
// plate, outline or shadow) by the ratio of relative luminances, (L1 + 0.05) / (L2 + 0.05); a
// label's contrast is the median over the inner pixels of its strokes, away from the softened
// edges, and must reach 4.5:1, or 3:1 for text seen at 48 design points or more. Texts on a
// disabled control (a locked level) are held to the same figures.
// Prints every fault (and with --contrast every label's figure); exits 1 when there is a fault.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/screen_dump.h"

namespace {

using namespace shots;

constexpr float kLargeText = 48;  // design points
constexpr float kNormalMinimum = 4.5f, kLargeMinimum = 3.0f;
constexpr int kChanged = 24;                // summed RGB difference of an ink pixel
constexpr std::size_t kFewestPixels = 6;    // fewer: the text is hidden or off the frame
constexpr float kTouching = 1;              // pixels two inks or an ink and a piece may share

struct Listed {
    float size;  // design points
};

std::vector<std::vector<Listed>> readListings(const std::string& path) {
    std::ifstream in(path);
    const std::regex entry(R"re(^label size=([-\d.]+) )re");
    std::vector<std::vector<Listed>> listings;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (line.rfind("labels ", 0) == 0) listings.emplace_back();
        else if (!listings.empty() && std::regex_search(line, m, entry))
            listings.back().push_back({std::stof(m[1])});
    }
    return listings;
}

float channel(unsigned char value) {
    const float c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(const unsigned char* rgb) {
    return 0.2126f * channel(rgb[0]) + 0.7152f * channel(rgb[1]) + 0.0722f * channel(rgb[2]);
}

float ratio(const unsigned char* a, const unsigned char* b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct Ink {
    Box box{1e9f, -1e9f, -1e9f, 1e9f};
    std::vector<float> contrasts, inner;  // of every ink pixel; of those inside a stroke
    bool seen() const { return contrasts.size() >= kFewestPixels; }
    // The median of the inner pixels, or of all of them when thin strokes leave too few.
    float contrast() {
        std::vector<float>& measured = inner.size() >= kFewestPixels ? inner : contrasts;
        std::nth_element(measured.begin(), measured.begin() + measured.size() / 2, measured.end());
        return measured[measured.size() / 2];
    }
};

// The pixels of the box that the glyphs change, but those inside `hidden`: boxes of texts seen
// through a panel over them, whose glyphs change pixels too.
Ink inkOf(const Image& shot, const Image& behind, const Box& box, const std::vector<Box>& hidden) {
    const int left = std::max(0, static_cast<int>(box.left)), right = std::min(shot.width, static_cast<int>(box.right) + 1);
    const int top = std::max(0, static_cast<int>(box.top)), bottom = std::min(shot.height, static_cast<int>(box.bottom) + 1);
    auto ink = [&](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        const auto fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        for (const Box& h : hidden)
            if (fx >= h.left && fx < h.right && fy >= h.top && fy < h.bottom) return false;
        const unsigned char *a = shot.at(x, y), *b = behind.at(x, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > kChanged;
    };
    Ink result;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!ink(x, y)) continue;
            const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
            result.box = {std::min(result.box.left, fx), std::max(result.box.bottom, fy + 1),
                          std::max(result.box.right, fx + 1), std::min(result.box.top, fy)};
            const float r = ratio(shot.at(x, y), behind.at(x, y));
            result.contrasts.push_back(r);
            if (ink(x - 1, y) && ink(x + 1, y) && ink(x, y - 1) && ink(x, y + 1)) result.inner.push_back(r);
        }
    }
    return result;
}

// What the text stands on: the nearest card, button or picture above it, if any.
int placeOf(const Screen& screen, int index) {
    for (int i = screen[index].parent; i >= 0; i = screen[i].parent)
        if (isPiece(screen[i]) || (screen[i].kind == "Sprite" && !screen[i].box.empty())) return i;
    return -1;
}

struct Text {
    int node;
    Listed listed;
    Ink ink;
};

struct Checker {
    Frame frame;
    bool measureContrast = false;
    int faults = 0;

    void fault(const std::string& shot, const Node& node, const std::string& what) {
        std::printf("FAULT %s: \"%s\" %s\n", shot.c_str(), node.text.c_str(), what.c_str());
        ++faults;
    }

    void checkScreen(const std::string& shot, const Screen& screen, const std::vector<Listed>& listing,
                     const Image& drawn, const Image& behind) {
        std::vector<int> shown;
        std::vector<Box> hidden;
        for (int i = 0; i < static_cast<int>(screen.size()); ++i) {
            const Node& node = screen[i];
            if (!node.shown || !node.hasText || node.text.empty()) continue;
            shown.push_back(i);
            if (isCovered(screen, i, node.box, frame)) hidden.push_back(node.box);
        }
        // The listing holds the same labels in the same order.
        std::vector<Text> texts;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const int i = shown[k];
            if (isCovered(screen, i, screen[i].box, frame)) continue;
            Ink ink = inkOf(drawn, behind, screen[i].box, hidden);
            if (ink.seen()) texts.push_back({i, k < listing.size() ? listing[k] : Listed{0}, std::move(ink)});
        }
        const std::size_t listed = shown.size();
        if (listed != listing.size()) {
            std::printf("FAULT %s: %zu labels listed but %zu in the dump\n", shot.c_str(), listing.size(), listed);
            ++faults;
        }
        for (std::size_t a = 0; a < texts.size(); ++a) {
            const Node& node = screen[texts[a].node];
            const Box& ink = texts[a].ink.box;
            if (!frame.contains(ink, 0)) fault(shot, node, "is cut by the frame's edge");
            for (std::size_t b = 0; b < a; ++b)
                if (intersects(ink, texts[b].ink.box, kTouching))
                    fault(shot, node, "runs into \"" + screen[texts[b].node].text + "\"");
            checkPieces(shot, screen, texts[a].node, ink);
            if (measureContrast) checkContrast(shot, node, texts[a]);
        }
    }

    // Off every card and button but its own, and inside what it stands on.
    void checkPieces(const std::string& shot, const Screen& screen, int index, const Box& ink) {
        const int own = placeOf(screen, index);
        for (int i = 0; i < static_cast<int>(screen.size()); ++i) {
            const Node& piece = screen[i];
            if (!piece.shown || !isPiece(piece) || isDescendant(screen, index, i)) continue;
            const Box box = pieceBox(screen, i);
            if (box.empty() || isCovered(screen, i, box, frame)) continue;
            if (!meetsRect(box, ink, kTouching)) continue;
            char where[96];
            std::snprintf(where, sizeof where, " at (%.0f, %.0f)-(%.0f, %.0f) px", box.left, box.top, box.right, box.bottom);
            fault(shot, screen[index], "stands on a " + piece.kind + " not its own" + where);
        }
        if (own >= 0 && !holdsRect(isPiece(screen[own]) ? pieceBox(screen, own) : screen[own].box, ink))
            fault(shot, screen[index], "runs out of its " + screen[own].kind);
    }

    void checkContrast(const std::string& shot, const Node& node, Text& text) {
        const float contrast = text.ink.contrast();
        const bool large = text.listed.size >= kLargeText;
        const bool low = contrast < (large ? kLargeMinimum : kNormalMinimum);
        std::printf("%s %s: \"%s\" at %.0f points: %.2f:1\n", low ? "LOW  " : "ok   ", shot.c_str(), node.text.c_str(),
                    text.listed.size, contrast);
        faults += low;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Checker checker;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--contrast") == 0) {
        checker.measureContrast = true;
        ++first;
    }
    if (argc - first < 3 || (argc - first - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: text_check [--contrast] OUTPUT SHOT.png BEHIND.png...\n");
        return 2;
    }
    const int pairs = (argc - first - 1) / 2;
    Image probe;
    if (!probe.load(argv[first + 1])) {
        std::fprintf(stderr, "%s: not an image\n", argv[first + 1]);
        return 1;
    }
    Frame& frame = checker.frame;
    frame.width = probe.width;
    frame.height = probe.height;
    frame.fitDesign();
    const std::vector<Screen> screens = readDumps(argv[first], frame);
    const std::vector<std::vector<Listed>> listings = readListings(argv[first]);
    if (static_cast<int>(screens.size()) != pairs || static_cast<int>(listings.size()) != pairs) {
        std::fprintf(stderr, "%d pairs of shots, %zu dumps, %zu label listings\n", pairs, screens.size(),
                     listings.size());
        return 1;
    }
    for (int i = 0; i < pairs; ++i) {
        const std::string shot = argv[first + 1 + 2 * i];
        Image drawn, behind;
        if (!drawn.load(shot) || !behind.load(argv[first + 2 + 2 * i]) || drawn.width != frame.width ||
            drawn.height != frame.height || behind.width != frame.width || behind.height != frame.height) {
            std::fprintf(stderr, "%s: no pair of %dx%d images\n", shot.c_str(), frame.width, frame.height);
            return 1;
        }
        checker.checkScreen(shot, screens[static_cast<std::size_t>(i)], listings[static_cast<std::size_t>(i)], drawn,
                            behind);
    }
    std::printf("%d faults\n", checker.faults);
    return checker.faults > 0 ? 1 : 0;
}
