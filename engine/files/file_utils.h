#pragma once
// Every file the game or the engine touches goes through here: asset lookup along the
// search paths, reading bytes, the writable directory, and property-list dictionaries.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace engine {

// `path` fixed against the working directory of the moment ("" and absolute paths as they are):
// a relative name would otherwise be looked up along the asset search paths, and files written
// there would never be found again.
std::string absolutePath(const std::string& path);
// Whether `name` names a file of a directory itself, never a path out of it.
bool isPlainFileName(const std::string& name);

class FileUtils {
public:
    static FileUtils& instance();

    // Asset folders, searched in order. Relative names are resolved against them; a relative
    // folder is taken from the current working directory when it is set.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Absolute names are returned as they are if the file exists; "" when nothing is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;  // name or path
    bool isDirectoryExist(const std::string& path) const;
    std::vector<std::uint8_t> getData(const std::string& filename) const;  // empty on failure
    std::string getString(const std::string& filename) const;

    // Ends with '/'; created on first use. Defaults to "$XDG_DATA_HOME/kana-cards/"
    // (or "~/.local/share/kana-cards/").
    std::string getWritablePath() const;
    // "" goes back to the default; a relative name is taken from the current working directory.
    void setWritablePath(const std::string& dir);

    // A missing or malformed file reads as an empty dictionary, with one log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    // Written atomically (temporary file, fsync, rename); false on failure.
    bool writeDataAtomically(const std::string& path, const std::string& data) const;
    // Replaces `to` if it exists; false (with a log line) on failure.
    bool renameFile(const std::string& from, const std::string& to) const;

    // Called after every change in the writable directory has reached the disk (an atomic
    // write, a rename): a backend whose disk is only a copy of slower storage (a browser's
    // database) saves it then. Null: nothing to do.
    using DurableWriteHook = void (*)();
    void setDurableWriteHook(DurableWriteHook hook) { durableWriteHook_ = hook; }

private:
    void announceDurableWrite() const {
        if (durableWriteHook_) durableWriteHook_();
    }
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    DurableWriteHook durableWriteHook_ = nullptr;
};

}  // namespace engine
