// The floor under the game's launch, for launch_bench to pair it with: the least any start of
// the game does. It makes the same EGL context, loads VL Gothic, rasterises 10 glyphs and
// reads back one 750x1334 frame, then prints the monotonic time (seconds) it got there.
#include <time.h>

#include <cstdio>
#include <vector>

#include "engine/files/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/text/font_face.h"
#include "platform/headless/offscreen_gl.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_launch RESOURCE_DIR\n");
        return 2;
    }
    platform::OffscreenGL gl;
    if (!gl.create(750, 1334)) return 1;
    engine::FileUtils::instance().setSearchPaths({argv[1]});
    auto face = engine::FontFace::create(engine::FileUtils::instance().getData("Font/VL-Gothic-Regular.ttf"), "VL Gothic");
    if (!face) return 1;
    for (char32_t c : U"あいうえおかきくけこ") {
        if (c) face->glyph(c, 40, 0);
    }
    engine::Renderer& renderer = *gl.renderer();
    renderer.beginFrame(engine::Size(750, 1334), engine::Color4F(0, 0, 0, 1));
    renderer.endFrame();
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderer.readPixels(rgba, width, height)) return 1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%.6f\n", now.tv_sec + now.tv_nsec / 1e9);
    return 0;
}
