// sound: plays bank sounds and music streams through the game's SoundSystem on
// the real sound device, for listening; or renders them to a WAV file with the
// silent mixer (--wav), to measure or compare them.
//   tarvtool sound --list
//   tarvtool sound --name jump.wav [--dx 3] [--repeat 4] [--gap 20]
//   tarvtool sound --all
//   tarvtool sound --music Title.ogg [--seconds 20] [--level 5]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/SoundSystem.h"
#include "game/GameState.h"
#include "platform/Paths.h"
#include "platform/audio/NullAudioSink.h"
#include "platform/audio/SoftwareMixer.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Writes interleaved stereo floats as 16-bit PCM. The numbers go out in the host's byte order, so
// a valid file needs a little-endian machine.
void WriteWav(const std::string& path, const std::vector<float>& stereo) {
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Each float becomes one two-byte sample: 1000 stereo frames are 2000 floats and 4000 bytes.
    const uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples.
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(platform::kAudioRate);
    put32(platform::kAudioRate * 4);
    put16(4);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    // Clamping comes before the conversion, since a float outside the int16 range has no defined
    // result. A sample of 1.5 becomes 32767 and -2.0 becomes -32767.
    for (float s : stereo)
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f)));
}

}  // namespace

int RunSound(const Args& args) {
    if (!InScratchRoot()) {
        std::fprintf(stderr, "sound: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    const std::string wavPath = Option(args, "--wav", "");
    // Declared before audio, so it is destroyed after the mixer that is built on it.
    platform::NullAudioSink fileSink;
    std::unique_ptr<platform::Audio> audio;
    if (wavPath.empty()) {
        audio = platform::OpenDeviceAudio();
        if (!audio->HasDevice()) std::fprintf(stderr, "sound: no sound device; playing silently\n");
    } else {
        fileSink.keepAll = true;
        audio = std::make_unique<platform::SoftwareMixer>(fileSink);
    }
    SoundSystem sounds(audio.get());
    SoundContext context;
    context.state = STATE_PLAYING;
    context.levelNumber = std::atoi(Option(args, "--level", "1").c_str());
    context.cameraX = 20.0f;
    context.cameraY = 40.0f;
    // The lambda holds context by reference, so context must live as long as sounds may call it.
    sounds.readContext = [&context] { return context; };
    sounds.Update();  // the area's reverb

    // Only a real device is paced by the clock; a WAV render or a silent run goes through its
    // steps without sleeping.
    const bool realTime = wavPath.empty() && audio->HasDevice();
    auto next = std::chrono::steady_clock::now();
    auto step = [&](int count) {
        for (int i = 0; i < count; ++i) {
            sounds.Update();
            if (realTime) {
                // The deadline advances from the previous deadline, not from the current time, so
                // a late wake-up does not add up over many steps.
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
        }
    };
    // Steps until the channel stops or the limit is reached. The count returned leaves out the 30
    // steps of ringing out.
    auto playUntilQuiet = [&](platform::Channel ch, int limitSteps) {
        int n = 0;
        while (ch.IsPlaying() && n < limitSteps) {
            step(1);
            ++n;
        }
        step(30);  // let the reverb ring out
        return n;
    };

    if (Flag(args, "--list")) {
        for (int i = 0; i < sounds.soundCount; ++i)
            std::printf("%-26s direct %6d room %6d pitch %d\n", sounds.sounds[i]->name,
                        sounds.sounds[i]->reverbDirect, sounds.sounds[i]->reverbRoom,
                        sounds.sounds[i]->pitchVariation);
        return 0;
    }
    const std::string name = Option(args, "--name", "");
    const std::string music = Option(args, "--music", "");
    if (Flag(args, "--all")) {
        for (int i = 0; i < sounds.soundCount; ++i) {
            std::printf("%s\n", sounds.sounds[i]->name);
            std::fflush(stdout);
            // The limit of 600 steps is ten seconds at 60 steps a second, so one long sound cannot
            // hold up the rest.
            playUntilQuiet(sounds.PlaySoundAtListener(sounds.sounds[i]->name), 600);
        }
    } else if (!name.empty()) {
        const float dx = static_cast<float>(std::atof(Option(args, "--dx", "0").c_str()));
        const int repeat = std::max(1, std::atoi(Option(args, "--repeat", "1").c_str()));
        const int gap = std::max(0, std::atoi(Option(args, "--gap", "30").c_str()));
        platform::Channel last;
        for (int r = 0; r < repeat; ++r) {
            // A zero offset plays at the listener; any other value places the sound that far from
            // the camera along x.
            last = dx == 0.0f ? sounds.PlaySoundAtListener(name.c_str())
                              : sounds.PlaySound(name.c_str(), context.cameraX + dx, context.cameraY, false);
            if (!last) {
                std::fprintf(stderr, "sound: '%s' is not in the bank\n", name.c_str());
                return 1;
            }
            // The gap falls only between plays: --repeat 4 --gap 20 steps three times 20, and the
            // wait for the last play follows.
            if (r + 1 < repeat) step(gap);
        }
        const int steps = playUntilQuiet(last, 60 * 30);
        std::printf("%s: %d steps (%.2f s)\n", name.c_str(), steps, steps / 60.0);
    } else if (!music.empty()) {
        const double seconds = std::atof(Option(args, "--seconds", "20").c_str());
        if (sounds.PlayMusic(0, music.c_str(), true, true, false) != 0) {
            std::fprintf(stderr, "sound: cannot open Data/Music/%s\n", music.c_str());
            return 1;
        }
        // Seconds become steps at 60 a second, so the default 20 gives 1200. The 90 steps after
        // the fade call give it 1.5 seconds to be heard or rendered.
        step(static_cast<int>(seconds * 60));
        sounds.FadeOutAllMusic();
        step(90);
    } else {
        std::fprintf(stderr, "sound: give --list, --all, --name NAME or --music NAME\n");
        return 2;
    }
    if (!wavPath.empty()) {
        WriteWav(wavPath, fileSink.all);
        // Two floats make one stereo frame, hence the division by 2 before the one by the rate.
        std::printf("wrote %s (%.2f s)\n", wavPath.c_str(), fileSink.all.size() / 2.0 / platform::kAudioRate);
    }
    return 0;
}

}  // namespace devtool
