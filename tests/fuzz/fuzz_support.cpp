/*
 * Gives a fuzz process its own folder on disk and puts inputs there as files the engine can find.
 * Every write goes through scratch(), so the first one also makes the folder and sets the engine's
 * paths.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace fuzz {

const std::string& scratch() {
    static const std::string dir = [] {
        // The process id keeps targets running side by side from overwriting each other's input.
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("kana-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        engine::FileUtils::instance().setSearchPaths({path.string()});
        engine::FileUtils::instance().setWritablePath(path.string());
        return path.string() + "/";
    }();
    return dir;
}

std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratch() + name;
    // A name may hold a folder, as "Juego/SymbolList.plist" does, and ofstream makes none.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

std::vector<std::uint8_t> bytes(const std::uint8_t* data, std::size_t size) {
    return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace fuzz
