/*
 * Resolves the executable's folder through the /proc/self/exe link and makes it the working folder
 * when it holds Data/, else accepts a Data/ in the current one.
 */
#include "platform/Paths.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty result sends EnterDataRoot to its fallback.
    if (ec) return {};
    return exe.parent_path().string();
}

bool EnterDataRoot() {
    std::error_code ec;
    const std::string dir = ExecutableDir();
    if (!dir.empty() && std::filesystem::is_directory(std::filesystem::path(dir) / "Data", ec)) {
        std::filesystem::current_path(dir, ec);
        return !ec;
    }
    return std::filesystem::is_directory("Data", ec);
}

}  // namespace platform
