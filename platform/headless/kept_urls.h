#pragma once
// A headless run launches nothing: every URL the game opens is logged and kept instead, so
// that a script can list them (`urls`).
#include <string>
#include <vector>

namespace platform {

// From now until stopKeepingURLs(), openURL keeps the address and reports it opened.
void keepURLsInsteadOfOpening();
// Back to the system's opener; the kept addresses are forgotten.
void stopKeepingURLs();
const std::vector<std::string>& keptURLs();

}  // namespace platform
