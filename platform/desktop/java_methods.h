#pragma once
// The desktop's Java side: opening a URL and the web share pages of Twitter and Facebook.
// The leaderboard methods have no desktop counterpart and stay unregistered.

namespace platform {

void registerDesktopJavaMethods();

}  // namespace platform
