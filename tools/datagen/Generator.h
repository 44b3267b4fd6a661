// The data generator writes the whole Data/ folder from our own procedural art,
// synthesized sounds and written texts. Each content family is one module with
// a Write function; main.cpp runs them in order and fails on the first error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// Data/Sounds/: the sound bank, its index, the per-sound list and the reverb presets.
bool WriteSounds(const Options& options, std::string& error);
// Data/Music/: every music stream as a seamless Ogg Vorbis loop.
bool WriteMusic(const Options& options, std::string& error);

struct SoundRecipe;
struct TrackStyle;
// One sound of the bank as the WAV bytes written into it.
std::vector<uint8_t> MakeSoundWav(const SoundRecipe& recipe);
// Every music stream, the deathmatch layers last.
std::vector<TrackStyle> MusicTracks();
bool WriteTextures(const Options& options, std::string& error);
bool WriteAnimations(const Options& options, std::string& error);

// The animation table's text (also read back by the tests).
std::string AnimationTableText();

// Writes data to path unless the file already holds exactly those bytes (so that
// a regeneration leaves unchanged files and their times alone).
bool WriteFileIfChanged(const std::string& path, const std::string& data, std::string& error);
bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& data, std::string& error);
bool WriteFonts(const Options& options, std::string& error);
}  // namespace datagen
