/*
 * Draws without a window: an EGL context for OpenGL ES 2.0 is made current, a renderbuffer serves
 * as the picture, and the engine's renderer draws into it. Creation comes first; resizing and
 * writing a PNG fail until it has succeeded, which they tell by the renderer being set. A creation
 * that fails partway frees what it had made and leaves the object empty, ready for another try.
 */
#include "platform/headless/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/render/gl_renderer.h"

namespace platform {

namespace {

constexpr int FAST_DEFLATE = 1;   // zlib's fastest level
constexpr int NO_ROW_FILTER = 0;  // trying all five filters on every row triples the time

// Mesa's surfaceless platform needs no display server; other EGLs get their default display.
EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The entry point is an extension and may be absent. A surfaceless display that does not
    // initialize is passed over as well, and the default display gets its turn.
    if (getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

EGLConfig chooseConfig(EGLDisplay display) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match, so the count is tested too.
    if (eglChooseConfig(display, attributes, &config, 1, &count) && count > 0) return config;
    return nullptr;  // EGL_NO_CONFIG_KHR: the context then takes the framebuffer object's format
}

// Write callback for stb: `context` is the string that writePNG() passes in, and the bytes are
// added at its end.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

// The default values mean "nothing made". destroy() skips what is still at its default and ends by
// restoring them, so it can run after a creation that stopped halfway.
struct OffscreenGL::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // only where surfaceless contexts are missing
    GLuint framebuffer = 0, colour = 0;
    std::unique_ptr<engine::GLRenderer> renderer;

    bool makeCurrent(EGLConfig config);
    bool makeFramebuffer(int width, int height);
    bool sizeFramebuffer(int width, int height);
    void destroy();
};

bool OffscreenGL::Impl::makeCurrent(EGLConfig config) {
    // Tried without a surface first. Where that is refused, a 1x1 pbuffer is enough to make the
    // context current, since the picture goes to the framebuffer object; a pbuffer needs a config,
    // hence the test in between.
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return true;
    if (!config) return false;
    const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbuffer);
    return surface != EGL_NO_SURFACE && eglMakeCurrent(display, surface, surface, context);
}

bool OffscreenGL::Impl::makeFramebuffer(int width, int height) {
    // Needs the context to be current already. Plain OpenGL ES 2.0 promises only 16-bit colour
    // renderbuffers, so the 8-bit format has to be asked for as an extension.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !std::strstr(extensions, "GL_OES_rgb8_rgba8")) {
        engine::logTagged("render", "offscreen: no 8-bit RGBA renderbuffers (GL_OES_rgb8_rgba8)");
        return false;
    }
    glGenRenderbuffers(1, &colour);
    if (!sizeFramebuffer(width, height)) return false;
    glGenFramebuffers(1, &framebuffer);
    // Left bound on success, so that drawing lands here and not in the pbuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::logTagged("render", "offscreen: framebuffer of %dx%d is incomplete", width, height);
        return false;
    }
    return true;
}

bool OffscreenGL::Impl::sizeFramebuffer(int width, int height) {
    // Clears errors left by earlier calls, so the check below speaks only of the new storage.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // New storage has undefined contents, so the old picture is lost. The renderbuffer keeps its
    // name, so a resize needs no new attachment to the framebuffer.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    if (glGetError() != GL_NO_ERROR) {
        engine::logTagged("render", "offscreen: no framebuffer of %dx%d", width, height);
        return false;
    }
    return true;
}

void OffscreenGL::Impl::destroy() {
    if (context != EGL_NO_CONTEXT) {
        // GL objects go while their context is still current.
        renderer.reset();
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colour) glDeleteRenderbuffers(1, &colour);
        // Released first, because EGL puts off destroying a context that is still current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    // No eglTerminate: the display is one per process and may serve another offscreen context.
    *this = Impl();
}

OffscreenGL::OffscreenGL() : impl_(std::make_unique<Impl>()) {}

OffscreenGL::~OffscreenGL() { impl_->destroy(); }

bool OffscreenGL::create(int width, int height) {
    Impl& s = *impl_;
    // Starts from nothing, so a second create() replaces the first context. A refused size
    // therefore leaves the object empty too.
    s.destroy();
    if (width <= 0 || height <= 0) {
        engine::logTagged("render", "offscreen: bad frame size %dx%d", width, height);
        return false;
    }
    s.display = openDisplay();
    if (s.display == EGL_NO_DISPLAY) {
        engine::logTagged("render", "offscreen: no EGL display (error 0x%x)", eglGetError());
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    EGLConfig config = chooseConfig(s.display);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (s.context == EGL_NO_CONTEXT || !s.makeCurrent(config)) {
        // The error is read before destroy(), whose own EGL calls would overwrite it.
        engine::logTagged("render", "offscreen: no OpenGL ES 2.0 context (error 0x%x)", eglGetError());
        s.destroy();
        return false;
    }
    s.renderer = std::make_unique<engine::GLRenderer>();
    // The framebuffer comes first, so init() runs with it bound, and is not reached at all if it
    // could not be made.
    if (!s.makeFramebuffer(width, height) || !s.renderer->init()) {
        s.destroy();
        return false;
    }
    return true;
}

bool OffscreenGL::resize(int width, int height) {
    if (!impl_->renderer || width <= 0 || height <= 0) return false;
    return impl_->sizeFramebuffer(width, height);
}

// Null until create() succeeds. The object stays owned here, and another create() replaces it, so
// callers must not keep the pointer across one.
engine::Renderer* OffscreenGL::renderer() { return impl_->renderer.get(); }

bool OffscreenGL::writePNG(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!impl_->renderer || !impl_->renderer->readPixels(rgba, width, height)) {
        engine::logTagged("render", "shot: no frame to write to \"%s\"", path.c_str());
        return false;
    }
    // A screen has no transparency: the picture is what the screen would show.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    std::string png;
    // Speed over size: shots are compared by tests and looked at, then thrown away.
    stbi_write_png_compression_level = FAST_DEFLATE;
    stbi_write_force_png_filter = NO_ROW_FILTER;
    // Four bytes a pixel with no padding between rows: a row 1080 pixels wide takes 4320 bytes.
    // The PNG is built in memory first, so a failed encoding does not touch the file.
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        engine::logTagged("render", "shot: cannot encode \"%s\"", path.c_str());
        return false;
    }
    return engine::FileUtils::instance().writeDataAtomically(path, png);
}

}  // namespace platform
