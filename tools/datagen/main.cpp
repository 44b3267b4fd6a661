// datagen --source <tools/datagen> --out <Data folder>
// Runs every content module; exits non-zero naming the module that failed.
#include <cstdio>
#include <cstring>

#include "tools/datagen/Generator.h"

namespace datagen {
// Modules, in the order they run. Each content family adds its Write function here.
static const Module kModules[] = {
    {"folders", WriteFolders},       {"texts", WriteTexts}, {"shaders", WriteShaders},
    {"sounds", WriteSounds},         {"music", WriteMusic}, {"textures", WriteTextures},
    {"animations", WriteAnimations}, {"fonts", WriteFonts},
};
}  // namespace datagen

int main(int argc, char** argv) {
    datagen::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--source"))
            options.sourceDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            options.outDir = argv[i + 1];
    }
    if (options.sourceDir.empty() || options.outDir.empty()) {
        std::fprintf(stderr, "usage: datagen --source <tools/datagen> --out <Data>\n");
        return 2;
    }
    for (const datagen::Module& module : datagen::kModules) {
        std::string error;
        if (!module.write(options, error)) {
            std::fprintf(stderr, "datagen: %s: %s\n", module.name, error.c_str());
            return 1;
        }
    }
    return 0;
}
