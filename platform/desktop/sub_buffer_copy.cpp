#include "platform/desktop/sub_buffer_copy.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3native.h>

#include <cmath>

#include "engine/base/geometry.h"

namespace platform {

namespace {

using Copy = void (*)(Display* display, GLXDrawable drawable, int x, int y, int width, int height);

}  // namespace

// Only a context made through GLX has the copy; asking for GLX's objects of another would log
// a GLFW error.
SubBufferCopy::SubBufferCopy(GLFWwindow* window) : window_(window) {
    if (glfwGetWindowAttrib(window, GLFW_CONTEXT_CREATION_API) != GLFW_NATIVE_CONTEXT_API) return;
    if (!glfwExtensionSupported("GLX_MESA_copy_sub_buffer")) return;
    copy_ = glfwGetProcAddress("glXCopySubBufferMESA");
}

void SubBufferCopy::show(const engine::Rect& framePixels) const {
    if (!copy_) return;
    reinterpret_cast<Copy>(copy_)(glfwGetX11Display(), glfwGetGLXWindow(window_), static_cast<int>(std::lround(framePixels.minX())),
          static_cast<int>(std::lround(framePixels.minY())), static_cast<int>(std::lround(framePixels.size.width)),
          static_cast<int>(std::lround(framePixels.size.height)));
}

}  // namespace platform
