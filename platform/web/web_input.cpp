// Touches, the mouse and the back key, from the canvas's and the window's events. Every event
// the game takes is cancelled, so the browser neither scrolls, zooms nor makes mouse events
// of its own from a touch.
#include <emscripten/html5.h>

#include <string>

#include "engine/scene/director.h"
#include "platform/web/web_backend.h"

namespace platform::web {

namespace {

constexpr const char* CANVAS = "#canvas";
// The mouse's touch id; browsers number touches from 0 up, and never mix them with the mouse.
constexpr int MOUSE_ID = 1 << 30;

engine::EventDispatcher& events() { return engine::Director::instance().getEventDispatcher(); }

// CSS pixels relative to the canvas -> drawing-buffer pixels, y down.
engine::Vec2 toPixels(long x, long y) {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    int width = 1, height = 1;
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    return {static_cast<float>(x * width / (cssWidth > 0 ? cssWidth : 1)),
            static_cast<float>(y * height / (cssHeight > 0 ? cssHeight : 1))};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* /*user*/) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const int id = static_cast<int>(touch.identifier);
        const engine::Vec2 at = toPixels(touch.targetX, touch.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: events().touchBegan(id, at); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: events().touchMoved(id, at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: events().touchEnded(id, at); break;
        default: events().touchCancelled(id, at); break;
        }
    }
    return EM_TRUE;
}

bool mouseDown = false;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* /*user*/) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const engine::Vec2 at = toPixels(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !mouseDown) {
        mouseDown = true;
        events().touchBegan(MOUSE_ID, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mouseDown) {
        events().touchMoved(MOUSE_ID, at);
    } else if ((type == EMSCRIPTEN_EVENT_MOUSEUP || type == EMSCRIPTEN_EVENT_MOUSELEAVE) && mouseDown) {
        mouseDown = false;
        events().touchEnded(MOUSE_ID, at);
    }
    return EM_TRUE;
}

// Escape and Backspace are the device's back key; other keys stay with the browser.
EM_BOOL onKeyUp(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*user*/) {
    const std::string key = event->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    events().keyReleased(engine::KeyCode::BACK);
    return EM_TRUE;
}

}  // namespace

void watchInput() {
    emscripten_set_touchstart_callback(CANVAS, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(CANVAS, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(CANVAS, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(CANVAS, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseleave_callback(CANVAS, nullptr, EM_FALSE, onMouse);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKeyUp);
}

}  // namespace platform::web
