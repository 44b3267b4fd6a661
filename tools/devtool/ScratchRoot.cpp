/*
 * Builds a disposable mirror of the install in the temporary folder and makes it the working
 * folder. EnterScratchRoot first records the start folder and the save folder, because it changes
 * both settings later, then mirrors the install and moves in. The path in gScratch doubles as the
 * success flag, so it is cleared again when mirroring or entering fails. UserPath resolves against
 * the recorded start folder, and an exit handler deletes the mirror.
 */
#include "tools/devtool/ScratchRoot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/SaveFile.h"
#include "platform/Paths.h"

namespace devtool {

namespace fs = std::filesystem;

namespace {

std::string gStartFolder;
std::string gPlayersSaves;
std::string gScratch;

void RemoveScratch() {
    if (gScratch.empty()) return;
    std::error_code ec;
    // Step out before deleting, so the process is not left in a removed working folder.
    fs::current_path(gStartFolder.empty() ? fs::temp_directory_path(ec) : fs::path(gStartFolder), ec);
    fs::remove_all(gScratch, ec);  // links are removed, never what they point to
}

// The folder that holds the install's Data/: beside the executable, else the
// working folder; empty when neither has one.
fs::path InstallFolder() {
    std::error_code ec;
    const std::string exe = platform::ExecutableDir();
    if (!exe.empty() && fs::is_directory(fs::path(exe) / "Data", ec)) return fs::path(exe);
    if (fs::is_directory(fs::path(gStartFolder) / "Data", ec)) return fs::path(gStartFolder);
    return {};
}

// False on the first error. A folder that cannot be opened yields an empty loop, so ec is tested
// again after each loop.
bool Mirror(const fs::path& install, const fs::path& scratch) {
    std::error_code ec;
    fs::create_directory(scratch / "Data", ec);
    if (ec) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(install / "Data", ec)) {
        const fs::path name = entry.path().filename();
        // The configuration is the one file the game writes into Data/: a copy.
        if (name == "config.txt" || name == "config.txt.tmp") {
            // A leftover config.txt.tmp is neither copied nor linked, so writing that name cannot
            // reach the install.
            if (name == "config.txt") fs::copy_file(entry.path(), scratch / "Data" / name, ec);
        } else {
            fs::create_symlink(fs::absolute(entry.path()), scratch / "Data" / name, ec);
        }
        if (ec) return false;
    }
    if (ec) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(install, ec)) {
        const fs::path name = entry.path().filename();
        if (name == "Data") continue;
        fs::create_symlink(fs::absolute(entry.path()), scratch / name, ec);
        if (ec) return false;
    }
    return !ec;
}

}  // namespace

bool EnterScratchRoot() {
    std::error_code ec;
    gStartFolder = fs::current_path(ec).string();
    gPlayersSaves = SaveFolder();
    const fs::path install = InstallFolder();
    if (install.empty()) return false;
    std::string pattern = (fs::temp_directory_path(ec) / "tarvtool-XXXXXX").string();
    // mkdtemp replaces the Xs in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) return false;
    gScratch = pattern;
    std::atexit(RemoveScratch);
    if (!Mirror(install, gScratch)) {
        RemoveScratch();
        gScratch.clear();
        return false;
    }
    const std::string saves = gScratch + "/save";
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    SetSaveFolder("");
    fs::current_path(gScratch, ec);
    if (ec) {
        RemoveScratch();
        gScratch.clear();
        return false;
    }
    return true;
}

bool InScratchRoot() {
    return !gScratch.empty();
}

const std::string& ScratchFolder() {
    return gScratch;
}

// Run from /home/u, "out/../a.png" becomes "/home/u/a.png"; absolute paths come back unchanged.
std::string UserPath(const std::string& path) {
    if (path.empty()) return path;
    const fs::path p(path);
    if (p.is_absolute() || gStartFolder.empty()) return path;
    return (fs::path(gStartFolder) / p).lexically_normal().string();
}

const std::string& PlayersSaveFolder() {
    return gPlayersSaves;
}

}  // namespace devtool
