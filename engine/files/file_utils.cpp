/*
 * Finds files through an ordered list of directories, reads them whole, and writes through a
 * temporary file and a rename. Readers go through fullPathForFilename, so they share one lookup
 * rule and treat a file that cannot be found as empty. Writes and renames skip that lookup and use
 * the path exactly as given. The writable directory is chosen and created when it is first asked
 * for.
 */
#include "engine/files/file_utils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/log.h"
#include "engine/files/plist.h"

namespace engine {

namespace {

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p: every missing component of `dir` is created.
bool makeDirectories(const std::string& dir) {
    // Starting at 1 skips the root slash: "/a/b" tries "/a", then "/a/b". At the last step slash
    // is npos and substr yields the whole path.
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string prefix = dir.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // mkdir also reports EEXIST for a plain file of that name, so the result is checked once more.
    return isDirectory(dir);
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the account's entry comes next, then /tmp.
    if (home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "/tmp";
}

// The XDG base-directory rules: a relative XDG_DATA_HOME is to be ignored.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string base = xdg && isAbsolute(xdg) ? std::string(xdg) : homeDirectory() + "/.local/share";
    return withTrailingSlash(base) + "kana-cards/";
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Read in one go into a buffer of the file's size: growing it chunk by chunk copied a large
    // font several times over. The chunks read what a file grown meanwhile has beyond that.
    bytes.clear();
    struct stat info {};
    // When the size is unknown or reported as zero, the chunk loop below reads the whole file.
    if (::fstat(fileno(file), &info) == 0 && info.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        // The second resize trims the buffer to what was really read, in case the file shrank.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    }
    std::uint8_t chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // The error flag has to be read before fclose ends the stream. On false, bytes may hold a
    // partial file, which getData clears.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    // write may accept only part of the data, so each pass resumes at done.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A zero result sets no errno, yet the caller takes errno as its failure code; EIO gives
        // it one and ends the loop.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool fsyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string absolutePath(const std::string& path) {
    // An empty path stays empty, and a relative one is returned unchanged when the working
    // directory cannot be read. The join is textual: ".." and links are not resolved.
    if (path.empty() || isAbsolute(path)) return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return withTrailingSlash(cwd) + path;
}

// Accepts a single path component, so joining it to a directory cannot lead out of that directory
// by name. An embedded NUL is refused because C calls would cut the name there.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
           name != "." && name != "..";
}

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& path : paths) addSearchPath(path);
}

// Fixed where it is set, so that a found path reads back wherever it is handed on.
void FileUtils::addSearchPath(const std::string& path) {
    // The trailing slash lets the lookup join by plain concatenation.
    searchPaths_.push_back(withTrailingSlash(absolutePath(path)));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // Absolute names bypass the search list.
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
    // The first directory holding a regular file wins, so the order of adding is the priority; a
    // folder of that name is passed over.
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const { return isDirectory(path); }

std::vector<std::uint8_t> FileUtils::getData(const std::string& filename) const {
    std::vector<std::uint8_t> bytes;
    const std::string path = fullPathForFilename(filename);
    // Missing, unreadable and empty files all give an empty vector; isFileExist tells a missing
    // one apart.
    if (path.empty() || !readWholeFile(path, bytes)) bytes.clear();
    return bytes;
}

std::string FileUtils::getString(const std::string& filename) const {
    const std::vector<std::uint8_t> bytes = getData(filename);
    return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
    // The default is worked out on the first call without a path set. Setting an empty path brings
    // it back.
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    // Made again if it went missing meanwhile, so a write never fails for want of the folder.
    if (!isDirectory(writablePath_) && !makeDirectories(writablePath_))
        logTagged("files", "cannot create the writable directory \"%s\": %s", writablePath_.c_str(),
                  std::strerror(errno));
    // Returned even if the directory could not be made; a later write there then reports its own
    // failure.
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = withTrailingSlash(absolutePath(dir)); }

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logTagged("files", "no property list \"%s\"; using an empty dictionary", filename.c_str());
        return {};
    }
    std::optional<Value> root = plist::parse(getString(path));
    if (!root) {
        logTagged("files", "malformed property list \"%s\"; using an empty dictionary", path.c_str());
        return {};
    }
    if (root->type() != Value::Type::MAP) {
        logTagged("files", "property list \"%s\" does not hold a dictionary; using an empty one", path.c_str());
        return {};
    }
    // The type was checked above, so the non-const accessor does not reset the value, and the map
    // can be moved out instead of copied.
    return std::move(root->asValueMap());
}

// The new bytes go to "<path>.tmp" and reach the disk before the rename replaces the target,
// so a crash at any moment leaves either the old or the new file, never a torn one.
bool FileUtils::writeDataAtomically(const std::string& path, const std::string& data) const {
    const std::string temporary = path + ".tmp";
    // The temporary sits beside the target because rename cannot cross file systems. O_TRUNC
    // discards what an interrupted write may have left there.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logTagged("files", "cannot write \"%s\": %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // Keeps the first failure's code, since later calls, including the clean-up, may change errno.
    int error = 0;
    if (!writeAll(fd, data) || ::fsync(fd) != 0) error = errno;
    // close runs even after a failed write, to free the descriptor, but its own error counts only
    // if nothing failed before.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        logTagged("files", "cannot write \"%s\": %s", path.c_str(), std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable only once the directory entry is on disk.
    if (!fsyncDirectory(directoryOf(path)))
        logTagged("files", "cannot sync the directory of \"%s\": %s", path.c_str(), std::strerror(errno));
    // Reached even when the directory sync failed: the target already has its new content, so that
    // failure is logged and the write still counts as done.
    announceDurableWrite();
    return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    // An existing file at the new name is replaced without notice, so a caller that wants to keep
    // it must choose a free name first, as setAsideName does.
    if (::rename(from.c_str(), to.c_str()) == 0) {
        announceDurableWrite();
        return true;
    }
    logTagged("files", "cannot rename \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), std::strerror(errno));
    return false;
}

}  // namespace engine
