// The data generator writes the whole Data/ folder from our own procedural art,
// synthesized sounds and written texts. Each content family is one module with
// a Write function; main.cpp runs them in order and fails on the first error.
#pragma once

#include <string>

namespace datagen {

struct Options {
    std::string sourceDir;  // tools/datagen in the source tree (text tables, recipes)
    std::string outDir;     // the Data/ folder to fill
};

// Every module returns false and fills error when it cannot write its files.
using ModuleFn = bool (*)(const Options&, std::string& error);

struct Module {
    const char* name;
    ModuleFn write;
};

}  // namespace datagen

namespace datagen {
// The modules (one per content family), run by main.cpp in this order.
bool WriteFolders(const Options& options, std::string& error);
bool WriteTexts(const Options& options, std::string& error);
bool WriteShaders(const Options& options, std::string& error);
}  // namespace datagen
