#include "platform/desktop/desktop_window.h"

#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/app/engine_run.h"
#include "engine/base/frame_change.h"
#include "engine/base/log.h"
#include "engine/render/changed_area_renderer.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "platform/damaged_install.h"
#include "platform/desktop/sub_buffer_copy.h"
#include "platform/startup.h"

namespace platform {

namespace {

// Portrait window in points; the monitor's content scale turns them into pixels.
constexpr int DEFAULT_WIDTH = 450, DEFAULT_HEIGHT = 800;
constexpr double MAX_FRAME_STEP = 0.1;  // a stall (a dragged window, a debugger) is not a jump in time
// A still screen wakes at least this often, even with nothing scheduled.
constexpr double LONGEST_WAIT = 1.0;
constexpr double SHORTEST_WAIT = 0.002;  // shorter spare time is not worth a wait

// What the GLFW callbacks reach through the window's user pointer.
struct Desktop {
    engine::Application* app = nullptr;
    engine::View* view = nullptr;
    const RunOptions* options = nullptr;
    // In front of the GL renderer where the window can be shown a rectangle at a time.
    engine::ChangedAreaRenderer* changed = nullptr;
    bool mouseDown = false;
    int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;  // restored after full screen
};

Desktop& desktopOf(GLFWwindow* window) { return *static_cast<Desktop*>(glfwGetWindowUserPointer(window)); }

engine::EventDispatcher& events() { return engine::Director::instance().getEventDispatcher(); }

// The cursor in framebuffer pixels (window coordinates differ on scaled screens), y down.
engine::Vec2 cursorInPixels(GLFWwindow* window) {
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    int windowWidth = 1, windowHeight = 1, pixelsWide = 1, pixelsHigh = 1;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &pixelsWide, &pixelsHigh);
    return {static_cast<float>(x * pixelsWide / std::max(windowWidth, 1)),
            static_cast<float>(y * pixelsHigh / std::max(windowHeight, 1))};
}

void onMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    Desktop& desktop = desktopOf(window);
    if (action == GLFW_PRESS && !desktop.mouseDown) {
        desktop.mouseDown = true;
        events().touchBegan(0, cursorInPixels(window));
    } else if (action == GLFW_RELEASE && desktop.mouseDown) {
        desktop.mouseDown = false;
        events().touchEnded(0, cursorInPixels(window));
    }
}

void onCursorMoved(GLFWwindow* window, double /*x*/, double /*y*/) {
    if (desktopOf(window).mouseDown) events().touchMoved(0, cursorInPixels(window));
}

void toggleFullScreen(GLFWwindow* window) {
    Desktop& desktop = desktopOf(window);
    if (glfwGetWindowMonitor(window)) {
        glfwSetWindowMonitor(window, nullptr, desktop.windowedX, desktop.windowedY, desktop.windowedWidth,
                             desktop.windowedHeight, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwGetWindowPos(window, &desktop.windowedX, &desktop.windowedY);
    glfwGetWindowSize(window, &desktop.windowedWidth, &desktop.windowedHeight);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

// Escape and Backspace are the device's back key. No other key reaches the game: its key
// listeners treat everything as "back" and would end it on a desktop keyboard.
void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) toggleFullScreen(window);
    if ((key == GLFW_KEY_ESCAPE || key == GLFW_KEY_BACKSPACE) && action == GLFW_RELEASE) {
        events().keyReleased(engine::KeyCode::BACK);
    }
}

// The screen already showing refits at once: its nodes follow the new visible area.
void onFramebufferResized(GLFWwindow* /*window*/, int width, int height) {
    if (width > 0 && height > 0)
        engine::Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void onIconified(GLFWwindow* window, int iconified) {
    Desktop& desktop = desktopOf(window);
    if (iconified) {
        desktop.app->applicationDidEnterBackground();
    } else {
        desktop.app->applicationWillEnterForeground();
    }
}

void onError(int code, const char* description) { engine::logTagged("main", "GLFW error 0x%x: %s", code, description); }

void hintContext(const engine::GLContextAttrs& attrs) {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RED_BITS, attrs.redBits);
    glfwWindowHint(GLFW_GREEN_BITS, attrs.greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, attrs.blueBits);
    glfwWindowHint(GLFW_ALPHA_BITS, attrs.alphaBits);
    glfwWindowHint(GLFW_DEPTH_BITS, attrs.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, attrs.stencilBits);
    glfwWindowHint(GLFW_SAMPLES, attrs.multisamplingCount);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
}

// The default portrait size, scaled to the monitor and shrunk (keeping its shape) to fit the
// work area; --size gives the frame in pixels as it is.
void windowSize(const RunOptions& options, int& width, int& height) {
    if (options.width > 0 && options.height > 0) {
        width = options.width;
        height = options.height;
        return;
    }
    float scale = 1;
    int areaWidth = 0, areaHeight = 0;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        float xScale = 1, yScale = 1;
        glfwGetMonitorContentScale(monitor, &xScale, &yScale);
        scale = std::max(xScale, 0.5f);
        int x = 0, y = 0;
        glfwGetMonitorWorkarea(monitor, &x, &y, &areaWidth, &areaHeight);
    }
    if (areaWidth > 0 && areaHeight > 0) {
        scale = std::min({scale, static_cast<float>(areaWidth) / DEFAULT_WIDTH,
                          static_cast<float>(areaHeight) / DEFAULT_HEIGHT});
    }
    width = static_cast<int>(std::lround(DEFAULT_WIDTH * scale));
    height = static_cast<int>(std::lround(DEFAULT_HEIGHT * scale));
}

GLFWwindow* openWindow(const RunOptions& options, const std::string& title) {
    int width = 0, height = 0;
    windowSize(options, width, height);
    hintContext(engine::View::getGLContextAttrs());
    GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window) {
        // Some drivers offer OpenGL ES only through EGL.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    }
    return window;
}

// An uncovered or resized window shows the last frame again, all of it.
void onRefresh(GLFWwindow* window) {
    if (engine::ChangedAreaRenderer* changed = desktopOf(window).changed) changed->forgetLastFrame();
    engine::markFrameChanged();
}

// A frame that changed in one place shows that place alone: its pixels are copied to the
// window, and the rest of the window keeps the frame before.
void show(GLFWwindow* window, const SubBufferCopy& subBuffer) {
    const engine::ChangedAreaRenderer* changed = desktopOf(window).changed;
    if (!changed || changed->lastDrewWholeFrame()) {
        glfwSwapBuffers(window);
    } else if (changed->lastDrawnArea().size.width > 0) {
        subBuffer.show(changed->lastDrawnArea());
    }
}

// How long to wait for input after a frame that took `busy` seconds: the rest of the frame
// interval while anything moves; while all is still, until the next scheduled callback.
double waitAfterFrame(double busy) {
    const engine::Director& director = engine::Director::instance();
    const double spare = director.getAnimationInterval() - busy;
    return std::min(std::max(spare, director.secondsUntilNextFrame()), LONGEST_WAIT);
}

// Frames that would repeat the last one are neither drawn nor swapped, and a still screen
// sleeps in the event wait instead of spinning. The time slept counts in full towards the
// next step (a scheduled callback is due then); only a longer stall is cut short.
void runFrames(GLFWwindow* window, const SubBufferCopy& subBuffer) {
    engine::Director& director = engine::Director::instance();
    glfwSwapInterval(1);
    double last = glfwGetTime(), slept = 0;
    while (!glfwWindowShouldClose(window) && !director.isEnded()) {
        const double now = glfwGetTime();
        const double dt = std::min(now - last, std::max(MAX_FRAME_STEP, slept + MAX_FRAME_STEP));
        last = now;
        if (platform::frame(static_cast<float>(dt))) show(window, subBuffer);
        slept = waitAfterFrame(glfwGetTime() - now);
        if (slept > SHORTEST_WAIT) {
            glfwWaitEventsTimeout(slept);
        } else {
            slept = 0;
            glfwPollEvents();
        }
    }
}

// The game in an open window with a current context; returns the exit status.
int runInWindow(GLFWwindow* window, Desktop& desktop) {
    engine::GLRenderer renderer;
    if (!renderer.init()) return 1;
    const SubBufferCopy subBuffer(window);
    engine::ChangedAreaRenderer changed(renderer);
    if (subBuffer.available()) desktop.changed = &changed;
    glfwSetWindowUserPointer(window, &desktop);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursorMoved);
    glfwSetKeyCallback(window, onKey);
    glfwSetFramebufferSizeCallback(window, onFramebufferResized);
    glfwSetWindowIconifyCallback(window, onIconified);
    glfwSetWindowRefreshCallback(window, onRefresh);
    int pixelsWide = 0, pixelsHigh = 0;
    glfwGetFramebufferSize(window, &pixelsWide, &pixelsHigh);
    desktop.view->setFrameSize(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    engine::Director::instance().setRenderer(desktop.changed ? static_cast<engine::Renderer*>(&changed) : &renderer);
    int status = 0;
    if (startGame(*desktop.app, *desktop.options)) {
        runFrames(window, subBuffer);
    } else {
        engine::logTagged("main", "the application did not start");
        status = 1;
    }
    // Scenes, caches and the renderer go while their GL context is still current.
    engine::shutDownEngine();
    desktop.changed = nullptr;
    return status;
}

}  // namespace

int runDesktop(engine::Application& app, const RunOptions& options) {
    glfwSetErrorCallback(onError);
    if (!glfwInit()) {
        engine::logTagged("main", "no window system: cannot start the desktop window");
        return 1;
    }
    engine::View view;
    Desktop desktop{&app, &view, &options};  // outlives the window, whose callbacks reach it
    int status = 1;
    if (prepareEngine(options, view)) {
        app.initGLContextAttrs();
        startPreloads(app, options);
        if (GLFWwindow* window = openWindow(options, view.getViewName())) {
            glfwMakeContextCurrent(window);
            status = runInWindow(window, desktop);
            glfwDestroyWindow(window);
        } else {
            engine::logTagged("main", "cannot open an OpenGL ES 2.0 window");
            engine::shutDownEngine();  // the view lives on this stack
        }
    }
    glfwTerminate();
    return status;
}

}  // namespace platform
