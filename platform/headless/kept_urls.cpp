/*
 * Replaces the engine's URL opener with one that logs and stores addresses in a single
 * process-wide list, until the opener is reset and the list emptied.
 */
#include "platform/headless/kept_urls.h"

#include "engine/app/application.h"
#include "engine/base/log.h"

namespace platform {

namespace {

std::vector<std::string>& kept() {
    static std::vector<std::string> urls;
    return urls;
}

bool keep(const std::string& url) {
    engine::logTagged("headless", "not launching an opener for %s", url.c_str());
    kept().push_back(url);
    return true;
}

}  // namespace

void keepURLsInsteadOfOpening() { engine::setUrlOpener(&keep); }

void stopKeepingURLs() {
    engine::setUrlOpener(nullptr);
    kept().clear();
}

// Refers to the live list: later openings add to it, and stopKeepingURLs() empties it.
const std::vector<std::string>& keptURLs() { return kept(); }

}  // namespace platform
