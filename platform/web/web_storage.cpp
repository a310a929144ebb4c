// The writable directory lives on IDBFS: the page loads it from the browser's database before
// the game starts (shell/pre.js), and every durable write is saved back. Module.kanaSave
// folds writes that arrive during a save into one more.
#include <emscripten/emscripten.h>

#include "engine/files/file_utils.h"
#include "platform/web/web_backend.h"

namespace platform::web {

namespace {

void saveToDatabase() {
    EM_ASM({ Module.kanaSave(); });
}

}  // namespace

void saveWrites() { engine::FileUtils::instance().setDurableWriteHook(&saveToDatabase); }

}  // namespace platform::web
