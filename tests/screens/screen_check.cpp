// Checks the shots of a screen journey against the dumps taken with them:
//
//   screen_check WxH DUMP SHOT.png...
//
// The n-th shot goes with the n-th scene dump. On every screen:
// - every card circle and round image button is round: measured in the pixels through its
//   centre (a button's outline, past its drop shadow), height / width within 2 % of 1 (or
//   a pixel, on a circle too small for 2 % to be one);
// - no two cards or buttons overlap, and none is cut by the frame's edge;
// - no text stands outside the frame.
// Boxes come from the dump in design points and are turned into frame pixels by the fitting
// the game promises: one scale, min(W / 750, H / 1334), the design area centred. Cards and
// buttons under a panel that covers them are out of play and not checked; a scrolling list may
// cut its cards along the direction it scrolls.
// Prints each fault and exits 1 when there is any; then how many circles were measured and the
// extremes of their height / width.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/screen_dump.h"

namespace {

using namespace shots;

// The drawn circle in a square box, walked in from the box's edges to the first pixel that
// differs from the box's corner (outside the circle): a neighbour beyond the box never counts.
struct Drawn {
    float width = -1, height = -1;
};

Drawn drawnCircle(const Image& image, const Box& box) {
    constexpr int kDiffers = 60;
    const int left = static_cast<int>(std::ceil(box.left)), right = static_cast<int>(box.right) - 1;
    const int top = static_cast<int>(std::ceil(box.top)), bottom = static_cast<int>(box.bottom) - 1;
    if (left < 0 || top < 0 || right >= image.width || bottom >= image.height || right - left < 8) return {};
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const int cornerX = left + 1, cornerY = top + 1;
    auto background = [&](int x, int y) { return image.distance(x, y, cornerX, cornerY) < kDiffers; };
    int l = left, r = right, t = top, b = bottom;
    while (l < cx && background(l, cy)) ++l;
    while (r > cx && background(r, cy)) --r;
    while (t < cy && background(cx, t)) ++t;
    while (b > cy && background(cx, b)) --b;
    return {static_cast<float>(r - l + 1), static_cast<float>(b - t + 1)};
}

// A pixel of the box's background (near its colour: a picture behind varies a little), or of a
// shadow cast on it: the background darkened, its channels in the same proportions.
bool backgroundOrShadow(const unsigned char* pixel, const unsigned char* background) {
    constexpr float kDarkest = 0.3f, kBrightest = 1.08f, kResidual = 45;
    constexpr int kNear = 30;
    int distance = 0;
    for (int c = 0; c < 3; ++c) distance += std::abs(pixel[c] - background[c]);
    if (distance < kNear) return true;
    float dot = 0, norm = 0;
    for (int c = 0; c < 3; ++c) {
        dot += static_cast<float>(pixel[c]) * background[c];
        norm += static_cast<float>(background[c]) * background[c];
    }
    const float k = norm > 0 ? dot / norm : 1;
    float residual = 0;
    for (int c = 0; c < 3; ++c) residual += std::fabs(pixel[c] - k * background[c]);
    return k >= kDarkest && k <= kBrightest && residual < kResidual;
}

// An image button's circle, whose drop shadow falls inside its box: walked in from the box's
// edges past background and shadow to the circle's outline, first down the box's middle
// column, then along the row through the circle's middle so found, then down the column
// through its middle. Each walk judges against the pixel it starts on: what lies behind a
// button (a panel's plate, say) need not be the colour of the box's corner.
Drawn drawnButton(const Image& image, const Box& box) {
    const int left = static_cast<int>(std::ceil(box.left)), right = static_cast<int>(box.right) - 1;
    const int top = static_cast<int>(std::ceil(box.top)), bottom = static_cast<int>(box.bottom) - 1;
    if (left < 0 || top < 0 || right >= image.width || bottom >= image.height || right - left < 8) return {};
    // From (x, y) by (dx, dy) to the first pixel of the circle, at most to `limit` steps.
    auto walk = [&](int x, int y, int dx, int dy, int limit) {
        const unsigned char* start = image.at(x, y);
        int steps = 0;
        while (steps < limit && backgroundOrShadow(image.at(x + dx * steps, y + dy * steps), start)) ++steps;
        return steps;
    };
    auto column = [&](int x, int& t, int& b) {
        t = top + walk(x, top, 0, 1, bottom - top);
        b = bottom - walk(x, bottom, 0, -1, bottom - t);
    };
    int t = 0, b = 0;
    column((left + right) / 2, t, b);
    const int middle = (t + b) / 2;
    const int l = left + walk(left, middle, 1, 0, right - left);
    const int r = right - walk(right, middle, -1, 0, right - l);
    column((l + r) / 2, t, b);
    return {static_cast<float>(r - l + 1), static_cast<float>(b - t + 1)};
}

struct Checker {
    Frame frame;
    std::vector<std::string> faults;
    int circles = 0;  // measured, with the extremes of height / width among them
    float lowest = 0, highest = 0;

    void fault(const std::string& shot, const Node& node, const Box& box, const std::string& what) {
        std::ostringstream line;
        line << shot << ": " << node.kind << (node.hasText ? " \"" + node.text + "\"" : "") << " at ("
             << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ") px " << what;
        faults.push_back(line.str());
    }

    // Inside the frame; a scrolling list may cut along its scrolling direction.
    bool within(const Screen& screen, const Node& node, const Box& box, float slack) const {
        if (frame.contains(box, slack)) return true;
        if (node.scroller < 0) return false;
        const Box& list = screen[node.scroller].box;
        const bool sideways = list.width() > list.height();
        return sideways ? box.top >= -slack && box.bottom <= frame.height + slack
                        : box.left >= -slack && box.right <= frame.width + slack;
    }

    void checkScreen(const std::string& shot, const Screen& screen, const Image& image) {
        std::vector<std::pair<int, Box>> pieces;
        for (int i = 0; i < static_cast<int>(screen.size()); ++i) {
            const Node& node = screen[i];
            if (!node.shown) continue;
            if (node.hasText && !node.text.empty() && !node.box.empty() && !within(screen, node, node.box, 2))
                fault(shot, node, node.box, "stands outside the frame");
            if (!isPiece(node)) continue;
            const Box box = pieceBox(screen, i);
            if (box.empty() || isCovered(screen, i, box, frame)) continue;
            if (!within(screen, node, box, 1)) fault(shot, node, box, "is cut by the frame's edge");
            // The factory's image buttons draw a shadow under their circle; the cards are plain.
            const bool shadowed = node.parent >= 0 && screen[node.parent].kind == "ButtonFin";
            const bool clipped = node.scroller >= 0 && !contains(screen[node.scroller].box, box);
            // A button's holder may draw a larger circle of its own under it (the sound toggle).
            const Box round = shadowed ? heldBox(screen, node.parent) : box;
            if (!clipped && frame.contains(round, 0)) checkRound(shot, node, round, image, shadowed);
            pieces.emplace_back(i, box);
        }
        for (std::size_t a = 0; a < pieces.size(); ++a)
            for (std::size_t b = a + 1; b < pieces.size(); ++b)
                if (overlap(pieces[a].second, pieces[b].second, 1.5f))
                    fault(shot, screen[pieces[b].first], pieces[b].second,
                          "overlaps the " + screen[pieces[a].first].kind + " before it");
    }

    // A square box holds a circle: the drawn shape must be as high as it is wide.
    void checkRound(const std::string& shot, const Node& node, const Box& box, const Image& image, bool shadowed) {
        if (!isRound(box)) return;
        const Drawn drawn = shadowed ? drawnButton(image, box) : drawnCircle(image, box);
        if (drawn.width <= 0 || drawn.height <= 0) return;
        const float ratio = drawn.height / drawn.width;
        lowest = circles ? std::min(lowest, ratio) : ratio;
        highest = circles ? std::max(highest, ratio) : ratio;
        ++circles;
        // Within 2 %, or within the pixel a measure in whole pixels may miss on a small circle.
        if (std::fabs(drawn.height - drawn.width) > std::max(0.02f * drawn.width, 1.0f)) {
            char what[96];
            std::snprintf(what, sizeof what, "is drawn %.0f x %.0f px: height / width %.3f", drawn.width,
                          drawn.height, ratio);
            fault(shot, node, box, what);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    Checker checker;
    if (argc < 3 || std::sscanf(argv[1], "%dx%d", &checker.frame.width, &checker.frame.height) != 2) {
        std::fprintf(stderr, "usage: screen_check WxH DUMP SHOT.png...\n");
        return 2;
    }
    Frame& frame = checker.frame;
    frame.fitDesign();
    const std::vector<Screen> screens = readDumps(argv[2], frame);
    const int shots = argc - 3;
    if (static_cast<int>(screens.size()) != shots) {
        std::fprintf(stderr, "%d shots but %zu dumps\n", shots, screens.size());
        return 1;
    }
    for (int i = 0; i < shots; ++i) {
        Image image;
        if (!image.load(argv[3 + i]) || image.width != frame.width || image.height != frame.height) {
            std::fprintf(stderr, "%s: no %dx%d image\n", argv[3 + i], frame.width, frame.height);
            return 1;
        }
        checker.checkScreen(argv[3 + i], screens[i], image);
    }
    for (const std::string& fault : checker.faults) std::printf("%s\n", fault.c_str());
    if (checker.circles)
        std::printf("%d circles measured: height / width %.3f to %.3f\n", checker.circles, checker.lowest,
                    checker.highest);
    return checker.faults.empty() ? 0 : 1;
}
