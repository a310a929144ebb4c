// URLs open in a new tab without a handle back to the game. The opener runs inside the touch
// handler that asked for it, so the browser sees the user's gesture and lets the tab open.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/app/application.h"
#include "platform/web/web_backend.h"

namespace platform::web {

namespace {

bool openInTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;  // with "noopener" the browser says nothing about the new tab
}

}  // namespace

void openUrlsInTabs() { engine::setUrlOpener(&openInTab); }

}  // namespace platform::web
