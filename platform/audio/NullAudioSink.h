// The silent sink: keeps what the mixer rendered so tests can read it back, and
// counts the steps. Used by the headless backend and whenever no sound device
// can be opened.
#pragma once

#include <vector>

#include "platform/Audio.h"

namespace platform {

class NullAudioSink : public AudioSink {
public:
    void Submit(const float* frames, int count) override {
        last.assign(frames, frames + count * 2);
        if (keepAll) all.insert(all.end(), frames, frames + count * 2);
        ++steps;
    }
    bool IsDevice() const override { return false; }

    std::vector<float> last;  // the latest step, interleaved stereo
    std::vector<float> all;   // every step since keepAll was set
    bool keepAll = false;
    int steps = 0;
};

}  // namespace platform
