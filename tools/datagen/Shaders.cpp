// Installs the effect: effect.txt (the parameter and pass table) and the GLSL
// files it names, from tools/datagen/shaders/ into Data/Shaders/. Every pass's
// shaders must be there, so a broken table fails here rather than at start-up.
#include <filesystem>

#include "platform/EffectDescription.h"
#include "tools/datagen/Generator.h"

namespace datagen {

// Loads the effect description, checks that each vertex and fragment shader named by its passes
// and fast programs exists in the source folder, then copies that folder's regular files to the
// target. All checks come before the first write, so a missing shader leaves the output untouched,
// while a failed copy leaves the files copied before it in place. Each failure returns false with
// the reason in error.
bool WriteShaders(const Options& options, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(options.sourceDir) / "shaders";
    const fs::path target = fs::path(options.outDir) / "Shaders";
    platform::EffectDescription description;
    if (!platform::LoadEffectDescription(source.string(), description, error)) return false;
    for (const platform::EffectPassDesc& pass : description.passes) {
        for (const std::string& file : {pass.vertexShader, pass.fragmentShader}) {
            if (!fs::exists(source / file)) {
                error = "pass " + std::to_string(pass.number) + " names a missing shader " + file;
                return false;
            }
        }
    }
    for (const platform::EffectFastDesc& fast : description.fast) {
        for (const std::string& file : {fast.vertexShader, fast.fragmentShader}) {
            if (!fs::exists(source / file)) {
                error = "the fast program of pass " + std::to_string(fast.pass) + " names a missing shader " +
                        file;
                return false;
            }
        }
    }
    std::error_code ec;
    fs::create_directories(target, ec);
    // Given ec, the iterator's constructor reports a failed open there instead of throwing and
    // yields an empty range, so the loop is skipped. Subfolders are not entered.
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing,
                      ec);
        if (ec) {
            error = "cannot write " + (target / entry.path().filename()).string() + ": " + ec.message();
            return false;
        }
    }
    // A failed copy has already returned from inside the loop, so an error still set here comes
    // from opening the source folder.
    if (ec) {
        error = "cannot read " + source.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace datagen
