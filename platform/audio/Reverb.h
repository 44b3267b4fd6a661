// The global reverb that the per-voice room sends feed: early reflections from
// a tapped pre-delay, then a late tail of parallel damped combs and series
// all-passes per side, shaped by the thirteen preset fields.
#pragma once

#include <vector>

#include "platform/Audio.h"

namespace platform {

class Reverb {
public:
    explicit Reverb(int rate);
    void Set(const ReverbProperties& properties);
    // Reads the send bus and adds the wet signal to out (both interleaved stereo).
    void Process(const float* send, float* out, int count);

private:
    struct Comb {
        std::vector<float> buffer;
        int pos = 0;
        float feedback = 0.0f;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        int pos = 0;
    };

    int rate;
    float inputHFCoefficient = 1.0f;  // one-pole low-pass on the send (RoomHF)
    float inputState[2] = {0, 0};
    float lowCutState[2] = {0, 0};
    float lowShelf = 1.0f;  // gain below the LF reference (RoomLF)
    float lowCoefficient = 0.0f;
    float roomGain = 0.0f;
    float reflectionsGain = 0.0f;
    float lateGain = 0.0f;
    float damping = 0.2f;
    float allpassFeedback = 0.5f;
    std::vector<float> predelay[2];
    int predelayPos = 0;
    int reflectionsTap = 0;
    int lateTap = 0;
    int tailFrames = 0;   // how long the tail rings after the last send
    int quietFrames = 0;  // frames since the last send
    Comb combs[2][8];
    Allpass allpasses[2][4];
    // Per-block scratch: each comb and all-pass runs over the whole block with
    // its state in registers.
    std::vector<float> earlyBlock[2], lateInput[2], lateBlock[2];
};

}  // namespace platform
