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
    const platform::CommandLine line = platform::parseOptions(argc, argv);
    if (!line.options) return line.exitStatus;
    application = std::make_unique<AppDelegate>();
    return platform::run(*application, *line.options);
}
