// Mixing cost of one game step (735 frames): 100 voices with pan, detune and
// reverb sends, some through the muffled effects group, with and without two
// music streams (the two deathmatch layers, through the chorus).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/audio/NullAudioSink.h"
#include "platform/audio/SoftwareMixer.h"

namespace {

// A mono 16-bit WAV of a decaying chord, long enough to outlast the run.
std::vector<uint8_t> LongWav(float seconds, float hz) {
    const uint32_t frames = static_cast<uint32_t>(seconds * 44100);
    std::vector<uint8_t> out(44 + frames * 2);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, 36 + frames * 2);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 44100);
    put32(28, 88200);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const float s = 0.3f * std::sin(6.2831853f * hz * i / 44100.0f) +
                        0.2f * std::sin(6.2831853f * hz * 1.5f * i / 44100.0f);
        put16(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
    }
    return out;
}

constexpr int kRestartSteps = 1500;  // 25 s: before the 30 s sounds end, even detuned up

// The chord the voices play, decoded once for a mixer's life as the bank keeps
// its sounds (a new one at each restart would pile up 5 MB a time).
platform::SoundId LoadChord(platform::SoftwareMixer& mixer) {
    static const std::vector<uint8_t> wav = LongWav(30.0f, 220.0f);
    return mixer.CreateSound(wav.data(), wav.size());
}

void StartVoices(platform::SoftwareMixer& mixer, platform::SoundId id, int count) {
    for (int i = 0; i < platform::kVoiceCount; ++i) mixer.Stop(mixer.ChannelAt(i));
    for (int i = 0; i < count; ++i) {
        const platform::Channel ch = mixer.Play(id, false);
        mixer.SetVolume(ch, 0.01f * (i % 10 + 1));
        mixer.SetPan(ch, (i % 21 - 10) * 0.1f);
        mixer.SetFrequency(ch, 44100.0f + (i * 97 % 8001) - 4000);
        mixer.SetReverbLevels(ch, 0, -1000);
        if (i % 2) mixer.SetGroup(ch, platform::ChannelGroup::Sounds);
    }
    mixer.SetGroupLowpass(platform::ChannelGroup::Sounds, 6000.0f, false);
}

void BM_MixStep(benchmark::State& state) {
    platform::NullAudioSink sink;
    platform::SoftwareMixer mixer(sink);
    const int voices = static_cast<int>(state.range(0));
    const platform::SoundId chord = LoadChord(mixer);
    StartVoices(mixer, chord, voices);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kRestartSteps == 0) {
            state.PauseTiming();
            StartVoices(mixer, chord, voices);
            state.ResumeTiming();
        }
        mixer.Update();
    }
    state.counters["voices"] = static_cast<double>(mixer.ActiveVoices());
}
BENCHMARK(BM_MixStep)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_MixStepWithMusic(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::path(TARVOXEN_BENCH_DATA_DIR) / "Music";
    platform::NullAudioSink sink;
    platform::SoftwareMixer mixer(sink);
    StartVoices(mixer, LoadChord(mixer), 98);
    for (const char* name : {"Deathmatch_melody.ogg", "Deathmatch_drums.ogg"}) {
        const platform::SoundId stream = mixer.OpenStream((data / name).string(), true);
        if (!stream) {
            state.SkipWithError("no generated music; build the gamedata target");
            return;
        }
        const platform::Channel ch = mixer.Play(stream, false);
        mixer.SetGroup(ch, platform::ChannelGroup::Music);
    }
    mixer.SetMusicChorus(0.5f, 0.2f, 0.2f, 0.2f, false);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kRestartSteps == 0) {
            state.PauseTiming();
            for (int i = 0; i < 98; ++i) mixer.SetPositionMs(mixer.ChannelAt(i), 0);
            state.ResumeTiming();
        }
        mixer.Update();
    }
    state.counters["voices"] = static_cast<double>(mixer.ActiveVoices());
}
BENCHMARK(BM_MixStepWithMusic)->Unit(benchmark::kMicrosecond);

}  // namespace
