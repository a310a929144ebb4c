// The native entry hook: the platform's options, the one application object, and the run.
#include <memory>

#include "app/app_delegate.h"
#include "engine/base/log.h"
#include "platform/platform.h"

namespace {

// The process's application; a new one replaces (and destroys) an earlier one.
std::unique_ptr<AppDelegate> application;

}  // namespace

int main(int argc, char** argv) {
    engine::logTagged("main", "entry hook main()");
    const std::optional<platform::RunOptions> options = platform::parseOptions(argc, argv);
    if (!options) return 2;
    application = std::make_unique<AppDelegate>();
    return platform::run(*application, *options);
}
