#pragma once
// The scene dumps of a headless run read back: a node a line with its box in frame pixels, and
// what the checks of its shots share about cards, buttons and the panels that cover them.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/shot_pixels.h"

namespace shots {

struct Node {
    std::string kind, text;
    int depth = 0;
    bool shown = true;   // it and every ancestor visible, none fully transparent
    bool hasText = false;
    Box box;             // frame pixels
    int parent = -1;
    int scroller = -1;   // the nearest scrolling list above it, if any
};

using Screen = std::vector<Node>;

inline std::vector<Screen> readDumps(const std::string& path, const Frame& frame) {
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

// A card or button: a piece of the screen that may neither overlap another nor be cut.
inline bool isPiece(const Node& node) {
    return node.kind == "Button" || node.kind == "CheckBox" || node.kind == "MenuItemImage" ||
           node.kind == "CardSprite";
}

// The union of the boxes of `parent`'s shown children (of `kind` only, when one is given).
inline Box shownChildrenBox(const Screen& screen, int parent, const char* kind = nullptr) {
    Box box{1e9f, -1e9f, -1e9f, 1e9f};
    for (std::size_t i = parent + 1; i < screen.size() && screen[i].depth > screen[parent].depth; ++i) {
        const Node& child = screen[i];
        if (child.parent != parent || !child.shown || (kind && child.kind != kind)) continue;
        box = {std::min(box.left, child.box.left), std::max(box.bottom, child.box.bottom),
               std::max(box.right, child.box.right), std::min(box.top, child.box.top)};
    }
    return box;
}

// A card shows through whichever face is up: its box is that of its shown face sprites.
inline Box pieceBox(const Screen& screen, int index) {
    if (screen[index].kind != "CardSprite") return screen[index].box;
    return shownChildrenBox(screen, index, "Sprite");
}

// What a button holder shows: the union of its shown children's boxes.
inline Box heldBox(const Screen& screen, int holder) { return shownChildrenBox(screen, holder); }

inline bool intersects(const Box& a, const Box& b, float slack) {
    return a.left + slack < b.right && b.left + slack < a.right && a.top + slack < b.bottom && b.top + slack < a.bottom;
}

inline bool contains(const Box& outer, const Box& inner) {
    return inner.left >= outer.left - 1 && inner.right <= outer.right + 1 && inner.top >= outer.top - 1 &&
           inner.bottom <= outer.bottom + 1;
}

// Cards and buttons with a square box are circles (at most as large as the box).
inline bool isRound(const Box& box) { return box.width() >= 24 && std::fabs(box.height() / box.width() - 1) <= 0.1f; }

// A piece's shape against a rectangle: a circle by its radius, any other by its box.
inline bool meetsRect(const Box& piece, const Box& rect, float slack) {
    if (!isRound(piece)) return intersects(piece, rect, slack);
    const float cx = (piece.left + piece.right) / 2, cy = (piece.top + piece.bottom) / 2;
    const float nx = std::clamp(cx, rect.left, rect.right), ny = std::clamp(cy, rect.top, rect.bottom);
    return std::hypot(cx - nx, cy - ny) + slack < piece.width() / 2;
}

// A rectangle inside a piece's shape: a circle's radius reaches every corner.
inline bool holdsRect(const Box& piece, const Box& rect) {
    if (!isRound(piece)) return contains(piece, rect);
    const float cx = (piece.left + piece.right) / 2, cy = (piece.top + piece.bottom) / 2;
    for (float x : {rect.left, rect.right})
        for (float y : {rect.top, rect.bottom})
            if (std::hypot(x - cx, y - cy) > piece.width() / 2 + 1) return false;
    return true;
}

// Two pieces overlap when their shapes do: circles by their radii, the others by their boxes.
inline bool overlap(const Box& a, const Box& b, float slack) {
    if (isRound(a) && isRound(b)) {
        const float dx = (a.left + a.right - b.left - b.right) / 2, dy = (a.top + a.bottom - b.top - b.bottom) / 2;
        return std::hypot(dx, dy) + slack < (a.width() + b.width()) / 2;
    }
    return isRound(a) ? meetsRect(a, b, slack) : meetsRect(b, a, slack);
}

inline bool isDescendant(const Screen& screen, int index, int ancestor) {
    for (int i = screen[index].parent; i >= 0; i = screen[i].parent)
        if (i == ancestor) return true;
    return false;
}

// A modal panel covers the whole frame; a colour panel of its own size covers its box.
// Whatever was drawn before it and lies under it is out of play.
inline bool isCovered(const Screen& screen, int index, const Box& box, const Frame& frame) {
    for (std::size_t i = index + 1; i < screen.size(); ++i) {
        const Node& cover = screen[i];
        if (!cover.shown || isDescendant(screen, static_cast<int>(i), index)) continue;
        if (cover.kind == "MenuLayer") return true;
        if (cover.kind == "ColorLayer" && cover.box.width() < frame.width * 2 && intersects(cover.box, box, 0))
            return true;
    }
    return false;
}

}  // namespace shots
