// The damaged-install sweep: every file under resources/ in turn deleted, emptied or cut in
// half, the game started each time. It must start, name that file on screen and in the log,
// and never crash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/files/file_utils.h"

namespace {

namespace fs = std::filesystem;

// The order matters: damageName uses the value as an index into its names, and the value is also
// part of the working directory's name.
enum class Damage { DELETED, EMPTIED, HALVED };

// The files the build ships, as the manifest lists them (the manifest itself included).
std::vector<std::string> shippedFiles() {
    std::vector<std::string> files{"manifest"};
    std::istringstream manifest(engine::FileUtils::instance().getString(KANA_TEST_RESOURCES "/manifest"));
    // The first 65 characters of a line are skipped, then everything up to the next space; the
    // rest is the path, so a path containing spaces stays whole. Lines of 65 characters or fewer
    // name no file and are dropped.
    for (std::string line; std::getline(manifest, line);)
        if (line.size() > 65) files.push_back(line.substr(line.find(' ', 65) + 1));
    return files;
}

void damage(const fs::path& file, Damage kind) {
    if (kind == Damage::DELETED) {
        fs::remove(file);
        return;
    }
    // Half is rounded down, so a file of 5 bytes keeps its first 2.
    fs::resize_file(file, kind == Damage::EMPTIED ? 0 : fs::file_size(file) / 2);
}

struct GameRun {
    int status = -1;
    std::string out, err;
};

// Runs the real game binary without a window on the given resources and collects its exit status
// and both output streams. There is no time limit, so a game that never ends would hang the test
// here.
GameRun startGame(const fs::path& resources, const fs::path& work) {
    const fs::path script = work / "look.script", out = work / "out.txt", err = work / "err.txt";
    // Three frames let the first screen come up, dump writes the scene to the output, and the back
    // key is the last input, after which the game is expected to end by itself.
    std::ofstream(script) << "frames 3\ndump\nkey back\n";
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        execl(KANA_GAME_BINARY, KANA_GAME_BINARY, "--headless", "--resources", resources.c_str(), "--data-dir",
              (work / "data").c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the parent, and 127 shows up as a failed status.
        _exit(127);
    }
    GameRun run;
    int status = 0;
    waitpid(child, &status, 0);
    // A death by signal becomes 128 plus its number, as in a shell: a segmentation fault, signal
    // 11, gives 139. A crash can therefore never pass for status 0.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = engine::FileUtils::instance().getString(out.string());
    run.err = engine::FileUtils::instance().getString(err.string());
    return run;
}

class DamagedAssets : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedAssets, EachFileIsNamedOnScreenAndTheGameStillStarts) {
    // The process id and the kind of damage keep the sweeps apart when they run side by side in
    // separate processes.
    const fs::path work = fs::temp_directory_path() /
                          ("kana-sweep-" + std::to_string(getpid()) + "-" + std::to_string(int(GetParam())));
    const fs::path resources = work / "resources", original = work / "original";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(KANA_TEST_RESOURCES, resources, fs::copy_options::recursive);
    for (const std::string& file : shippedFiles()) {
        SCOPED_TRACE(file);
        // The file is saved before the damage and put back right after the run, so exactly one
        // file is broken at a time and the game must name that one.
        fs::copy_file(resources / file, original, fs::copy_options::overwrite_existing);
        damage(resources / file, GetParam());
        const GameRun run = startGame(resources, work);
        fs::copy_file(original, resources / file, fs::copy_options::overwrite_existing);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("DamagedInstallLayer"), std::string::npos) << run.out;
        // The dump escapes quotes with a backslash while the log prints them plain, hence the two
        // spellings of nearly the same message.
        EXPECT_NE(run.out.find("its file \\\"" + file + "\\\" is missing or damaged"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("the game's file \"" + file + "\" is missing or damaged"), std::string::npos);
    }
    // And whole again, the game starts as usual.
    const GameRun whole = startGame(resources, work);
    EXPECT_EQ(whole.out.find("DamagedInstallLayer"), std::string::npos);
    EXPECT_NE(whole.out.find("mainMenu"), std::string::npos) << whole.out;
    fs::remove_all(work);
}

// Gives each sweep a readable suffix. GoogleTest wants these names unique and made of letters and
// digits, so they hold no spaces or dashes.
std::string damageName(const ::testing::TestParamInfo<Damage>& info) {
    const char* const names[] = {"Deleted", "Emptied", "CutInHalf"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Sweep, DamagedAssets, ::testing::Values(Damage::DELETED, Damage::EMPTIED, Damage::HALVED),
                         damageName);

}  // namespace
