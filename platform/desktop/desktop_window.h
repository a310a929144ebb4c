#pragma once
// The desktop backend: a resizable portrait GLFW window with an OpenGL ES 2.0 context.
#include "platform/platform.h"

namespace engine {
class Application;
}

namespace platform {

int runDesktop(engine::Application& app, const RunOptions& options);

}  // namespace platform
