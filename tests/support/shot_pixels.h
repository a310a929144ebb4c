#pragma once
// Shots of the headless runner against the boxes it lists: frame pixels, the design's fitting
// into the frame, and the PNG pixels themselves.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_image.h>

namespace shots {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;  // frame pixels, y down: bottom > top
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool empty() const { return width() <= 0 || height() <= 0; }
};

struct Frame {
    int width = 0, height = 0;
    float scale = 1, originX = 0, originY = 0;
    Box toPixels(float left, float bottom, float right, float top) const {
        return {originX + left * scale, height - (originY + bottom * scale), originX + right * scale,
                height - (originY + top * scale)};
    }
    // The fitting the game promises: one scale, min(W / 750, H / 1334), the design area centred.
    void fitDesign() {
        scale = std::min(width / 750.0f, height / 1334.0f);
        originX = (width - 750 * scale) / 2;
        originY = (height - 1334 * scale) / 2;
    }
    bool contains(const Box& b, float slack) const {
        return b.left >= -slack && b.top >= -slack && b.right <= width + slack && b.bottom <= height + slack;
    }
};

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
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    int distance(int x0, int y0, int x1, int y1) const {
        const unsigned char *a = at(x0, y0), *b = at(x1, y1);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
};

}  // namespace shots
