// Writes the sound bank: every recipe synthesized (on all cores, each from its
// own seed, so the bytes never depend on the thread), the WAV files back to back
// in allsounds.wad, the index allsounds.wad.wix, the per-sound list
// soundlist.dat and the eight area reverb presets in reverbsettings.dat.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/datagen/Generator.h"
#include "tools/datagen/SoundRecipes.h"

namespace datagen {

namespace {

// One row of the reverb table, filled by position, so the field order has to match the rows of
// kPresets. WriteSounds prints a row as four lines: the name, the three room values, decayTime to
// reverbDelay, then the last four numbers.
struct PresetRow {
    const char* name;
    int room, roomHF, roomLF;
    float decayTime, decayHFRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay, hfReference, lfReference, diffusion, density;
};

// Presets 0..7: the mines, the jungle (and the camp), the ice caves, the
// temple, hell, the city of gold, the worm and the mothership.
constexpr PresetRow kPresets[8] = {
    {"mines", -1000, -300, 0, 1.8f, 0.7f, -600, 0.015f, -300, 0.022f, 5000, 250, 100, 100},
    {"jungle", -1200, -900, 0, 1.0f, 0.5f, -1500, 0.010f, -800, 0.020f, 5000, 250, 80, 60},
    {"icecaves", -800, -100, 0, 2.8f, 1.2f, -500, 0.020f, -200, 0.030f, 6000, 250, 100, 100},
    {"temple", -700, -400, 0, 3.2f, 0.8f, -400, 0.030f, -100, 0.040f, 5000, 250, 100, 100},
    {"hell", -800, -1000, -200, 3.5f, 0.4f, -800, 0.030f, -200, 0.050f, 4000, 200, 100, 80},
    {"cityofgold", -700, -200, 0, 2.4f, 1.0f, -300, 0.010f, -300, 0.020f, 7000, 250, 60, 100},
    {"worm", -900, -1500, 0, 0.9f, 0.3f, -1200, 0.005f, -500, 0.010f, 3000, 250, 100, 100},
    {"mothership", -800, -300, 0, 1.6f, 1.1f, -200, 0.004f, -400, 0.008f, 8000, 250, 40, 100},
};

// Writes text as it stands; binary mode keeps "\n" a single byte on every platform. A file that
// cannot be opened leaves the stream failed, so the write does nothing and the test below reports
// the path. On success error is left untouched.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

}  // namespace

std::vector<uint8_t> MakeSoundWav(const SoundRecipe& recipe) {
    // The seed comes from the name alone, so renaming a recipe changes its random stream and with
    // it the sound.
    Synth synth(HashName(recipe.name), 0.5f);
    recipe.make(synth);
    synth.Finish(recipe.peak);
    return EncodeWav(synth.Samples(), 1, kSynthRate);
}

bool WriteSounds(const Options& options, std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<SoundRecipe>& recipes = SoundRecipes();
    // Sized before the workers start: each worker writes into separate elements and the vector
    // never grows, so no lock is needed.
    std::vector<std::vector<uint8_t>> wavs(recipes.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown. The clamp turns 0 into 1, keeps
    // 6, and cuts 32 to 8.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // next++ hands out the old value atomically, so no two workers get the same recipe. A
            // worker stops at the first index past the end.
            for (size_t i = next++; i < recipes.size(); i = next++) wavs[i] = MakeSoundWav(recipes[i]);
        });
    // The workers hold references to locals of this function, and the loop below reads wavs, so
    // they must have finished here.
    for (std::thread& w : workers) w.join();

    const std::string dir = options.outDir + "/Sounds/";
    std::ofstream bank(dir + "allsounds.wad", std::ios::binary);
    std::ostringstream index, list;
    index << "SOUNDBANK " << recipes.size() << "\n";
    // Start of the next WAV in the bank. Sounds of 1000 and 500 bytes are indexed at 0 and 1000,
    // and offset ends as the total, 1500.
    size_t offset = 0;
    for (size_t i = 0; i < recipes.size(); ++i) {
        bank.write(reinterpret_cast<const char*>(wavs[i].data()),
                   static_cast<std::streamsize>(wavs[i].size()));
        index << recipes[i].name << ' ' << offset << ' ' << wavs[i].size() << "\n";
        list << recipes[i].name << ' ' << recipes[i].direct << ' ' << recipes[i].room << ' '
             << recipes[i].pitchVariation << "\n";
        offset += wavs[i].size();
    }
    // Closing flushes what is still buffered, so a failed last write also shows in the test that
    // follows.
    bank.close();
    if (!bank) {
        error = "cannot write " + dir + "allsounds.wad";
        return false;
    }
    std::ostringstream reverb;
    for (const PresetRow& p : kPresets) {
        reverb << p.name << "\n"
               << p.room << ' ' << p.roomHF << ' ' << p.roomLF << "\n"
               << p.decayTime << ' ' << p.decayHFRatio << ' ' << p.reflections << ' ' << p.reflectionsDelay
               << ' ' << p.reverb << ' ' << p.reverbDelay << "\n"
               << p.hfReference << ' ' << p.lfReference << ' ' << p.diffusion << ' ' << p.density << "\n";
    }
    // The first failure ends the chain, with its path in error; files written before it stay on
    // disk.
    if (!WriteText(dir + "allsounds.wad.wix", index.str(), error) ||
        !WriteText(dir + "soundlist.dat", list.str(), error) ||
        !WriteText(dir + "reverbsettings.dat", reverb.str(), error))
        return false;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("datagen: %zu sounds, %zu bytes, in %.2f s\n", recipes.size(), offset, seconds);
    return true;
}

}  // namespace datagen
