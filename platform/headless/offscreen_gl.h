#pragma once
// An OpenGL ES 2.0 context without a display (EGL on Mesa's surfaceless platform) with an
// offscreen framebuffer of the frame size, and the renderer that draws into it.
#include <memory>
#include <string>

namespace engine {
class Renderer;
}

namespace platform {

class OffscreenGL {
public:
    OffscreenGL();
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    // False (with a log line) when no EGL display or context can be had.
    bool create(int width, int height);
    // A new framebuffer size in the same context, so that textures stay; false on failure.
    bool resize(int width, int height);
    engine::Renderer* renderer();
    // Reads the last drawn frame and writes it as a PNG; false on failure.
    bool writePNG(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
