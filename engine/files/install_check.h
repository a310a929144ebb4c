#pragma once
// The game's own files checked against the manifest the build writes into the resource folder
// ("manifest": "<sha256> <bytes> <path>" a line, then "<count> files"): a missing, cut or
// changed file is found at start instead of leaving a game that starts but cannot be played.
#include <string>
#include <vector>

namespace engine {

struct InstallCheck {
    std::string damaged;             // first missing or damaged file ("manifest" itself); "" : whole
    std::vector<std::string> files;  // every file the manifest lists, in its order
};

InstallCheck checkInstall(const std::string& resourceDir);

}  // namespace engine
