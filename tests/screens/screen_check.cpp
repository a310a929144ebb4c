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

#include <stb_image.h>

namespace {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;  // frame pixels, y down: bottom > top
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool empty() const { return width() <= 0 || height() <= 0; }
};

struct Node {
    std::string kind, text;
    int depth = 0;
    bool shown = true;   // it and every ancestor visible, none fully transparent
    bool hasText = false;
    Box box;             // frame pixels
    int parent = -1;
    int scroller = -1;   // the nearest scrolling list above it, if any
};

struct Frame {
    int width = 0, height = 0;
    float scale = 1, originX = 0, originY = 0;
    Box toPixels(float left, float bottom, float right, float top) const {
        return {originX + left * scale, height - (originY + bottom * scale), originX + right * scale,
                height - (originY + top * scale)};
    }
    bool contains(const Box& b, float slack) const {
        return b.left >= -slack && b.top >= -slack && b.right <= width + slack && b.bottom <= height + slack;
    }
};

using Screen = std::vector<Node>;

std::vector<Screen> readDumps(const std::string& path, const Frame& frame) {
    std::ifstream in(path);
    const std::regex line(
        R"re(^( *)(\S+) .* visible=(\d) opacity=(\d+) color=\(\d+,\d+,\d+\) z=-?\d+(?: text="((?:[^"\\]|\\.)*)")? )re"
        R"re(box=\(([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)\)$)re");
    std::vector<Screen> screens;
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;  // store lines and the like
        Node node;
        node.depth = static_cast<int>(m[1].length()) / 2;
        if (node.depth == 0) screens.emplace_back();
        if (screens.empty()) continue;
        Screen& screen = screens.back();
        node.kind = m[2];
        node.hasText = m[5].matched;
        node.text = m[5];
        node.shown = m[3] == "1" && m[4] != "0";
        node.box = frame.toPixels(std::stof(m[6]), std::stof(m[7]), std::stof(m[8]), std::stof(m[9]));
        for (int i = static_cast<int>(screen.size()) - 1; i >= 0; --i) {
            if (screen[i].depth == node.depth - 1) {
                node.parent = i;
                break;
            }
        }
        if (node.parent >= 0) {
            const Node& up = screen[node.parent];
            node.shown = node.shown && up.shown;
            node.scroller = up.kind == "ScrollView" ? node.parent : up.scroller;
        }
        screen.push_back(node);
    }
    return screens;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        int n = 0;
        unsigned char* pixels =
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &n, 3);
        if (!pixels) return false;
        rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(pixels);
        return true;
    }
    int distance(int x0, int y0, int x1, int y1) const {
        const unsigned char* a = &rgb[(static_cast<std::size_t>(y0) * width + x0) * 3];
        const unsigned char* b = &rgb[(static_cast<std::size_t>(y1) * width + x1) * 3];
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
};

// A card or button: a piece of the screen that may neither overlap another nor be cut.
bool isPiece(const Node& node) {
    return node.kind == "Button" || node.kind == "CheckBox" || node.kind == "MenuItemImage" ||
           node.kind == "CardSprite";
}

// A card shows through whichever face is up: its box is that of its shown face sprites.
Box pieceBox(const Screen& screen, int index) {
    if (screen[index].kind != "CardSprite") return screen[index].box;
    Box box{1e9f, -1e9f, -1e9f, 1e9f};
    for (std::size_t i = index + 1; i < screen.size() && screen[i].depth > screen[index].depth; ++i) {
        const Node& face = screen[i];
        if (face.parent != index || !face.shown || face.kind != "Sprite") continue;
        box = {std::min(box.left, face.box.left), std::max(box.bottom, face.box.bottom),
               std::max(box.right, face.box.right), std::min(box.top, face.box.top)};
    }
    return box;
}

bool intersects(const Box& a, const Box& b, float slack) {
    return a.left + slack < b.right && b.left + slack < a.right && a.top + slack < b.bottom && b.top + slack < a.bottom;
}

bool contains(const Box& outer, const Box& inner) {
    return inner.left >= outer.left - 1 && inner.right <= outer.right + 1 && inner.top >= outer.top - 1 &&
           inner.bottom <= outer.bottom + 1;
}

// Cards and buttons with a square box are circles (at most as large as the box).
bool isRound(const Box& box) { return box.width() >= 24 && std::fabs(box.height() / box.width() - 1) <= 0.1f; }

// Two pieces overlap when their shapes do: circles by their radii, the others by their boxes.
bool overlap(const Box& a, const Box& b, float slack) {
    if (!isRound(a) && !isRound(b)) return intersects(a, b, slack);
    if (isRound(a) && isRound(b)) {
        const float dx = (a.left + a.right - b.left - b.right) / 2, dy = (a.top + a.bottom - b.top - b.bottom) / 2;
        return std::hypot(dx, dy) + slack < (a.width() + b.width()) / 2;
    }
    const Box& circle = isRound(a) ? a : b;
    const Box& rect = isRound(a) ? b : a;
    const float cx = (circle.left + circle.right) / 2, cy = (circle.top + circle.bottom) / 2;
    const float nx = std::clamp(cx, rect.left, rect.right), ny = std::clamp(cy, rect.top, rect.bottom);
    return std::hypot(cx - nx, cy - ny) + slack < circle.width() / 2;
}

bool isDescendant(const Screen& screen, int index, int ancestor) {
    for (int i = screen[index].parent; i >= 0; i = screen[i].parent)
        if (i == ancestor) return true;
    return false;
}

// A modal panel covers the whole frame; a colour panel of its own size covers its box.
// Whatever was drawn before it and lies under it is out of play.
bool isCovered(const Screen& screen, int index, const Box& box, const Frame& frame) {
    for (std::size_t i = index + 1; i < screen.size(); ++i) {
        const Node& cover = screen[i];
        if (!cover.shown || isDescendant(screen, static_cast<int>(i), index)) continue;
        if (cover.kind == "MenuLayer") return true;
        if (cover.kind == "ColorLayer" && cover.box.width() < frame.width * 2 && intersects(cover.box, box, 0))
            return true;
    }
    return false;
}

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
    frame.scale = std::min(frame.width / 750.0f, frame.height / 1334.0f);
    frame.originX = (frame.width - 750 * frame.scale) / 2;
    frame.originY = (frame.height - 1334 * frame.scale) / 2;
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
