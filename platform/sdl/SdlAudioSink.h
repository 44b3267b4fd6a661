// The sound device: each rendered step is queued to an SDL audio device. A few
// steps of silence go first as a cushion; when the game runs ahead (catch-up
// steps) the queue is kept short by dropping steps rather than letting delay
// build up. Only platform/ code includes this header.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/Audio.h"

namespace platform {

class SdlAudioSink : public AudioSink {
public:
    ~SdlAudioSink() override;
    // Null when no audio device opens (no driver, no hardware): the caller falls
    // back to the null sink.
    static std::unique_ptr<SdlAudioSink> Open();

    void Submit(const float* frames, int count) override;
    bool IsDevice() const override { return true; }

private:
    SdlAudioSink() = default;
    SDL_AudioDeviceID device = 0;
};

}  // namespace platform
