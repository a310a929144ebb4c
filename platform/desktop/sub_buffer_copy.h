#pragma once
// Shows a rectangle of the back buffer in the window without a swap, where the window's GL
// context offers it (GLX with GLX_MESA_copy_sub_buffer). The rest of the window keeps what it
// showed, and the back buffer keeps its pixels.
struct GLFWwindow;

namespace engine {
struct Rect;
}

namespace platform {

class SubBufferCopy {
public:
    // Looks the copy up for the window's context, which must be current.
    explicit SubBufferCopy(GLFWwindow* window);
    bool available() const { return copy_ != nullptr; }
    // `framePixels`: whole pixels, origin bottom-left.
    void show(const engine::Rect& framePixels) const;

private:
    GLFWwindow* window_;
    void (*copy_)() = nullptr;  // glXCopySubBufferMESA
};

}  // namespace platform
