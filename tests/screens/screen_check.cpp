// Checks the shots of a screen journey against the dumps taken with them:
//
//   screen_check WxH DUMP SHOT.png...
//
// The n-th shot goes with the n-th scene dump. On every screen:
// - every card circle is round: measured in the pixels through its centre, height / width
//   within 2 % of 1;
// - no two cards or buttons overlap, and none is cut by the frame's edge;
// - no text stands outside the frame.
// Boxes come from the dump in design points and are turned into frame pixels by the fitting
// the game promises: one scale, min(W / 750, H / 1334), the design area centred. Cards and
// buttons under a panel that covers them are out of play and not checked; a scrolling list may
// cut its cards along the direction it scrolls.
// Prints each fault and exits 1 when there is any.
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

#include "tests/screens/screen_dump.h"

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

struct Checker {
    Frame frame;
    std::vector<std::string> faults;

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
            const bool plain = node.parent < 0 || screen[node.parent].kind != "ButtonFin";
            const bool clipped = node.scroller >= 0 && !contains(screen[node.scroller].box, box);
            if (plain && !clipped && frame.contains(box, 0)) checkRound(shot, node, box, image);
            pieces.emplace_back(i, box);
        }
        for (std::size_t a = 0; a < pieces.size(); ++a)
            for (std::size_t b = a + 1; b < pieces.size(); ++b)
                if (overlap(pieces[a].second, pieces[b].second, 1.5f))
                    fault(shot, screen[pieces[b].first], pieces[b].second,
                          "overlaps the " + screen[pieces[a].first].kind + " before it");
    }

    // A square box holds a circle: the drawn shape must be as high as it is wide.
    void checkRound(const std::string& shot, const Node& node, const Box& box, const Image& image) {
        if (!isRound(box)) return;
        const Drawn drawn = drawnCircle(image, box);
        if (drawn.width <= 0 || drawn.height <= 0) return;
        const float ratio = drawn.height / drawn.width;
        if (std::fabs(ratio - 1) > 0.02f) {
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
    return checker.faults.empty() ? 0 : 1;
}
