// The canvas, its WebGL context and the renderer drawing into it.
#include <emscripten/html5.h>

#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "platform/web/web_backend.h"

namespace platform::web {

namespace {

constexpr const char* CANVAS = "#canvas";

std::unique_ptr<engine::GLRenderer> renderer;

// A renderer for the current context, handed to the director; null (and nothing drawn) when
// the context cannot make its objects.
void startRenderer() {
    auto next = std::make_unique<engine::GLRenderer>();
    // The page's pictures may come in its decoder's BGRX layout (web_images.cpp).
    if (!next->init(true)) {
        engine::logTagged("web", "the renderer did not start");
        next.reset();
    }
    engine::Director::instance().setRenderer(next.get());
    renderer = std::move(next);
}

EM_BOOL onContextLost(int /*type*/, const void* /*reserved*/, void* /*user*/) {
    engine::logTagged("web", "WebGL context lost");
    engine::Director::instance().setRenderer(nullptr);
    if (renderer) renderer->abandonContext();
    renderer.reset();
    return EM_TRUE;  // the browser may restore it only when the loss is accepted
}

EM_BOOL onContextRestored(int /*type*/, const void* /*reserved*/, void* /*user*/) {
    engine::logTagged("web", "WebGL context restored");
    startRenderer();
    return EM_TRUE;
}

}  // namespace

bool createContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // an opaque canvas composites faster and never shows the page through
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    // The renderer needs none of WebGL 1's extensions; enabling them all costs a tenth of a
    // second at start.
    attrs.enableExtensionsByDefault = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attrs);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::logTagged("web", "no WebGL 1 context");
        return false;
    }
    startRenderer();
    return renderer != nullptr;
}

void fitCanvas(const engine::View& view) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    if (width <= 0 || height <= 0) return;  // hidden or not laid out yet
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(CANVAS, &current, &currentHeight);
    const engine::Size frame = view.getFrameSize();
    if (current == width && currentHeight == height && frame.width == width && frame.height == height) return;
    // A new size reallocates the drawing buffer; the page made it at the right size already.
    if (current != width || currentHeight != height) emscripten_set_canvas_element_size(CANVAS, width, height);
    // Through the director, so that the screen showing lays itself out again on the new frame.
    engine::Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void watchContextLoss() {
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_FALSE, onContextRestored);
}

}  // namespace platform::web
