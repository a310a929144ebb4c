/*
 * Chooses the backend from options.headless and passes its exit status back to the caller.
 */
#include "platform/desktop/desktop_window.h"
#include "platform/headless/headless_runner.h"
#include "platform/platform.h"

namespace platform {

int run(engine::Application& app, const RunOptions& options) {
    return options.headless ? runHeadless(app, options) : runDesktop(app, options);
}

}  // namespace platform
