#include "engine/files/install_check.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/base/sha256.h"
#include "engine/files/file_utils.h"

namespace engine {

namespace {

constexpr const char* kManifest = "manifest";

struct Entry {
    std::string sha256;
    std::uintmax_t size = 0;
    std::string path;
};

// False for a line that is not "<64 hex digits> <bytes> <path>".
bool parseLine(const std::string& line, Entry& entry) {
    const std::size_t first = line.find(' '), second = line.find(' ', first + 1);
    if (first != 64 || second == std::string::npos || second + 1 >= line.size()) return false;
    entry.sha256 = line.substr(0, first);
    entry.path = line.substr(second + 1);
    const char* end = line.data() + second;
    const auto [stop, error] = std::from_chars(line.data() + first + 1, end, entry.size);
    return error == std::errc() && stop == end;
}

bool sizeMatches(const std::string& path, std::uintmax_t size) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == size && !error;
}

}  // namespace

InstallCheck checkInstall(const std::string& resourceDir) {
    const std::string dir = resourceDir.empty() || resourceDir.back() == '/' ? resourceDir : resourceDir + "/";
    InstallCheck check;
    std::istringstream manifest(FileUtils::instance().getString(dir + kManifest));
    std::vector<Entry> entries;
    std::string line;
    for (Entry entry; std::getline(manifest, line) && parseLine(line, entry);) {
        entries.push_back(entry);
        check.files.push_back(entry.path);
    }
    // A cut or edited list lacks its last line, "<count> files", or the rest after it.
    std::string rest;
    if (entries.empty() || line != std::to_string(entries.size()) + " files" || std::getline(manifest, rest))
        return {kManifest, {}};
    // Sizes first: a missing or cut file is found without reading everything.
    for (const Entry& entry : entries)
        if (!sizeMatches(dir + entry.path, entry.size)) return {entry.path, check.files};
    for (const Entry& entry : entries)
        if (sha256Hex(FileUtils::instance().getData(dir + entry.path)) != entry.sha256) return {entry.path, check.files};
    return check;
}

}  // namespace engine
