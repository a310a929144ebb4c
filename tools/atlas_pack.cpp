// Packs PNG images into one texture and writes the atlas that names their rectangles.
//
//   atlas_pack OUT.plist OUT.png IN.png...
//
// The atlas is an XML property list: {"texture": OUT.png relative to the plist's folder,
// "frames": {base name of each input: {"x", "y", "w", "h"}}}, rectangles in texture pixels
// from the top-left corner. Frames are 2 px apart, so filtering never mixes neighbours.
// The texture is the smallest power-of-two size that holds every frame.
// Build: cmake -DKANA_ATLAS_PACK=ON, target atlas_pack   (needs libstb-dev)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 2;
constexpr int kMaxSide = 4096;

struct Image {
    std::string name;  // the frame name: the input's base name
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    int x = 0, y = 0;  // place in the texture once packed
};

bool load(const std::string& path, Image& out) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        std::fprintf(stderr, "atlas_pack: cannot read %s: %s\n", path.c_str(), stbi_failure_reason());
        return false;
    }
    out.name = fs::path(path).filename().string();
    out.w = w;
    out.h = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

// Tries one texture size; on success stores each image's place. Each frame trails its
// padding, which may hang past the texture's right and bottom edges.
bool packInto(std::vector<Image>& images, int width, int height) {
    std::vector<stbrp_node> nodes(static_cast<size_t>(width + kPadding));
    stbrp_context context;
    stbrp_init_target(&context, width + kPadding, height + kPadding, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = images[i].w + kPadding;
        rects[i].h = images[i].h + kPadding;
    }
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;
    for (const stbrp_rect& r : rects) {
        images[static_cast<size_t>(r.id)].x = r.x;
        images[static_cast<size_t>(r.id)].y = r.y;
    }
    return true;
}

// Grows the texture through 64x64, 128x64, 128x128, ... until everything fits.
bool pack(std::vector<Image>& images, int& width, int& height) {
    for (width = 64, height = 64; width <= kMaxSide && height <= kMaxSide;) {
        if (packInto(images, width, height)) return true;
        if (width > height) height *= 2; else width *= 2;
    }
    return false;
}

std::vector<unsigned char> compose(const std::vector<Image>& images, int width, int height) {
    std::vector<unsigned char> texture(static_cast<size_t>(width) * height * 4, 0);
    for (const Image& img : images) {
        for (int row = 0; row < img.h; ++row) {
            const unsigned char* src = img.rgba.data() + static_cast<size_t>(row) * img.w * 4;
            unsigned char* dst = texture.data() + (static_cast<size_t>(img.y + row) * width + img.x) * 4;
            std::memcpy(dst, src, static_cast<size_t>(img.w) * 4);
        }
    }
    return texture;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string atlasPlist(const std::string& textureName, const std::vector<Image>& images) {
    std::map<std::string, const Image*> sorted;  // frames in name order: a stable, diffable file
    for (const Image& img : images) sorted[img.name] = &img;
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const auto& [name, img] : sorted) {
        out += "\t\t<key>" + xmlEscape(name) + "</key>\n\t\t<dict>\n";
        const std::pair<const char*, int> fields[] = {{"x", img->x}, {"y", img->y}, {"w", img->w}, {"h", img->h}};
        for (const auto& [key, value] : fields) {
            out += std::string("\t\t\t<key>") + key + "</key>\n\t\t\t<integer>" + std::to_string(value) + "</integer>\n";
        }
        out += "\t\t</dict>\n";
    }
    out += "\t</dict>\n\t<key>texture</key>\n\t<string>" + xmlEscape(textureName) + "</string>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.plist OUT.png IN.png...\n", argv[0]);
        return 2;
    }
    const fs::path plistPath = argv[1], pngPath = argv[2];
    std::vector<Image> images(static_cast<size_t>(argc - 3));
    for (int i = 3; i < argc; ++i) {
        if (!load(argv[i], images[static_cast<size_t>(i - 3)])) return 1;
    }
    std::vector<std::string> names;
    for (const Image& img : images) names.push_back(img.name);
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) {
        std::fprintf(stderr, "atlas_pack: two inputs share a file name; frame names must be unique\n");
        return 1;
    }
    int width = 0, height = 0;
    if (!pack(images, width, height)) {
        std::fprintf(stderr, "atlas_pack: the images do not fit in %dx%d\n", kMaxSide, kMaxSide);
        return 1;
    }
    const std::vector<unsigned char> texture = compose(images, width, height);
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(pngPath.string().c_str(), width, height, 4, texture.data(), width * 4)) {
        std::fprintf(stderr, "atlas_pack: cannot write %s\n", pngPath.string().c_str());
        return 1;
    }
    const fs::path plistDir = fs::weakly_canonical(plistPath).parent_path();
    const std::string textureName = fs::weakly_canonical(pngPath).lexically_relative(plistDir).generic_string();
    std::ofstream plist(plistPath, std::ios::binary);
    plist << atlasPlist(textureName, images);
    if (!plist.flush()) {
        std::fprintf(stderr, "atlas_pack: cannot write %s\n", plistPath.string().c_str());
        return 1;
    }
    std::printf("atlas_pack: %zu frames in %dx%d\n", images.size(), width, height);
    return 0;
}
