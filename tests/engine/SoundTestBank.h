// A small sound bank, reverb file and music folder written into a scratch
// Data/ for the SoundSystem tests, with the names the rules single out
// (variants, "fadeout.wav", the water ambience) and plain tones of known length.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/datagen/OggEncoder.h"
#include "tools/datagen/SoundSynth.h"

namespace sound_test {

// One row feeds all three outputs of MakeBank: the name goes into both the index and the list,
// seconds sets the length of the generated tone, and the three integers are written to the list
// only. Fields are separated by single spaces without quoting, so a name containing a space would
// add a field to its line.
struct BankSound {
    std::string name;
    float seconds;
    int direct, room, pitch;
};

inline std::vector<BankSound> DefaultSounds() {
    return {
        {"tone.wav", 0.5f, 0, -1000, 0},         {"kaboom.wav", 0.5f, 0, -400, 1},
        {"long.wav", 3.0f, 0, -1000, 0},         {"short.wav", 0.05f, 0, -1000, 1},
        {"fadeout.wav", 1.0f, 0, -10000, 0},     {"ihear_water.wav", 1.0f, 0, -1500, 0},
        {"worm_contact.wav", 0.3f, 0, -800, 1},  {"worm_contact2.wav", 0.3f, 0, -800, 1},
        {"worm_contact3.wav", 0.3f, 0, -800, 1}, {"boulderhit.wav", 0.3f, 0, -700, 1},
        {"boulderhit2.wav", 0.3f, 0, -700, 1},   {"boulderhit3.wav", 0.3f, 0, -700, 1},
        {"boulderhit4.wav", 0.3f, 0, -700, 1},
    };
}

// A sine at 440 Hz, mono 16-bit, as the bank stores it.
inline std::vector<uint8_t> ToneWav(float seconds) {
    // The cast drops a fractional last sample, and zero seconds gives an empty tone. The length
    // must not be negative, since it becomes an unsigned count.
    std::vector<float> samples(static_cast<size_t>(seconds * datagen::kSynthRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / datagen::kSynthRate);
    return datagen::EncodeWav(samples, 1, datagen::kSynthRate);
}

struct BankFiles {
    std::string wad, index, list;
};

inline BankFiles MakeBank(const std::vector<BankSound>& sounds) {
    BankFiles files;
    files.index = "SOUNDBANK " + std::to_string(sounds.size()) + "\n";
    for (const BankSound& s : sounds) {
        const std::vector<uint8_t> wav = ToneWav(s.seconds);
        // The offset is the size of the wad before this sound is appended, so the first sound
        // starts at 0 and the second at the byte size of the first. Appending before this line
        // would make each entry point past its own data.
        files.index +=
            s.name + " " + std::to_string(files.wad.size()) + " " + std::to_string(wav.size()) + "\n";
        files.wad.append(wav.begin(), wav.end());
        files.list += s.name + " " + std::to_string(s.direct) + " " + std::to_string(s.room) + " " +
                      std::to_string(s.pitch) + "\n";
    }
    return files;
}

// Each preset takes four lines: a name, then rows of three, six and four numbers. The default of 8
// gives 32 lines, named preset0 to preset7, and a count of zero gives an empty text.
inline std::string ReverbText(int presets = 8) {
    std::string text;
    for (int p = 0; p < presets; ++p)
        text +=
            "preset" + std::to_string(p) + "\n-1000 -100 0\n1.5 0.8 -1000 0.01 -400 0.02\n5000 250 100 100\n";
    return text;
}

inline void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps each newline as one byte and leaves the wad bytes unchanged, so the index
    // offsets stay true on disk. An existing file is replaced.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The paths are relative, so a test must make its scratch folder the current directory before
// calling this.
inline void WriteBank(const BankFiles& files, const std::string& reverb = ReverbText()) {
    Write("Data/Sounds/allsounds.wad", files.wad);
    Write("Data/Sounds/allsounds.wad.wix", files.index);
    Write("Data/Sounds/soundlist.dat", files.list);
    Write("Data/Sounds/reverbsettings.dat", reverb);
}

// A stereo loop of the given length: a low tone, loud enough to measure.
inline void WriteMusic(const std::string& name, float seconds, float hz = 220.0f) {
    std::filesystem::create_directories("Data/Music");
    const size_t frames = static_cast<size_t>(seconds * datagen::kSynthRate);
    // Samples are interleaved: frame i fills slots 2i and 2i+1 with the same value, hence two
    // floats per frame.
    std::vector<float> pcm(frames * 2);
    for (size_t i = 0; i < frames; ++i)
        pcm[i * 2] = pcm[i * 2 + 1] = 0.4f * std::sin(6.2831853f * hz * i / datagen::kSynthRate);
    std::string error;
    datagen::EncodeOggVorbis(pcm, datagen::kSynthRate, 0.1f, 7, "Data/Music/" + name, error);
}

}  // namespace sound_test
