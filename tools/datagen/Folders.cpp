// Creates the folder tree of Data/ before any module writes into it.
#include <filesystem>

#include "tools/datagen/Generator.h"

namespace datagen {

bool WriteFolders(const Options& options, std::string& error) {
    std::error_code ec;
    for (const char* sub :
         {"", "/Textures", "/Sounds", "/Music", "/Animations", "/Localization", "/Shaders"}) {
        std::filesystem::create_directories(options.outDir + sub, ec);
        if (ec) {
            error = "cannot create " + options.outDir + sub + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace datagen
