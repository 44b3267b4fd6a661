/*
 * Opens an SDL audio device and feeds it by queueing, without a callback. OpenDeviceAudio tries
 * SdlAudioSink::Open first and takes a NullAudioSink when that returns null, then wraps the sink
 * in a mixer that keeps it alive. Steps reach the device through Submit, which looks at the queue
 * length before it adds anything.
 */
#include "platform/sdl/SdlAudioSink.h"

#include <cstdio>
#include <vector>

#include "platform/audio/NullAudioSink.h"
#include "platform/audio/SoftwareMixer.h"

namespace platform {

namespace {
constexpr int kCushionSteps = 3;
constexpr Uint32 kMaxQueuedSteps = 8;
constexpr Uint32 kStepBytes = kStepFrames * 2 * sizeof(float);
}  // namespace

std::unique_ptr<SdlAudioSink> SdlAudioSink::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no driver (%s); playing silently\n", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // The last argument, 0, allows no format changes, so SDL converts where the hardware differs
    // and the queued data stays stereo float at kAudioRate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::fprintf(stderr, "audio: no device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioSink> sink(new SdlAudioSink());
    sink->device = device;
    const std::vector<float> silence(kStepFrames * 2 * kCushionSteps, 0.0f);
    SDL_QueueAudio(device, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
    SDL_PauseAudioDevice(device, 0);
    return sink;
}

SdlAudioSink::~SdlAudioSink() {
    if (device) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

namespace {

// A mixer that owns its sink. The sink (a member) goes before the mixer base,
// whose destructor does not touch it.
class DeviceAudio : public SoftwareMixer {
public:
    // The base takes its reference before the pointer moves into owned; moving the pointer leaves
    // the sink itself in place.
    explicit DeviceAudio(std::unique_ptr<AudioSink> sink) : SoftwareMixer(*sink), owned(std::move(sink)) {}

private:
    std::unique_ptr<AudioSink> owned;
};

}  // namespace

std::unique_ptr<Audio> OpenDeviceAudio() {
    std::unique_ptr<AudioSink> sink = SdlAudioSink::Open();
    if (!sink) sink = std::make_unique<NullAudioSink>();
    return std::make_unique<DeviceAudio>(std::move(sink));
}

void SdlAudioSink::Submit(const float* frames, int count) {
    // The check comes before the add: exactly eight queued steps still let one more in, so
    // full-sized steps peak at nine.
    if (SDL_GetQueuedAudioSize(device) > kMaxQueuedSteps * kStepBytes) return;
    SDL_QueueAudio(device, frames, static_cast<Uint32>(count * 2 * sizeof(float)));
}

}  // namespace platform
