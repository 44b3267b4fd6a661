// Runs the built tarvtool from a scratch working folder of its own (its home
// and data folders there too, so nothing reaches a player's save), and hands
// back its exit status and everything it printed.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_support {

// prefix names the scratch folder, so that a run left behind says whose it was.
inline int RunToolInScratch(const std::string& prefix, const std::string& args, std::string& output) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(TARVOXEN_DATA_DIR).parent_path();
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return -1;
    const fs::path work = pattern;
    const fs::path log = work / "log.txt";
    const std::string command = "cd '" + work.string() + "' && HOME='" + work.string() + "' XDG_DATA_HOME='" +
                                work.string() + "' '" + (built / "tarvtool").string() + "' " + args + " > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(work);
    return status;
}

}  // namespace test_support
