// A stereo low-pass of two cascaded one-pole sections (12 dB per octave), the
// muffle on a channel group. Bypassed, it passes the sound untouched.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

class Lowpass {
public:
    void Set(float cutoffHz, bool bypassed, int rate) {
        bypass = bypassed;
        // A cutoff of 0 would shut the group off entirely; the lowest we go is a deep muffle.
        const float fc = std::clamp(cutoffHz, 10.0f, rate * 0.45f);
        coefficient = 1.0f - std::exp(-2.0f * 3.14159265f * fc / rate);
    }
    bool Bypassed() const { return bypass; }
    void Process(float* frames, int count) {
        if (bypass) return;
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < 2; ++c) {
                float& x = frames[i * 2 + c];
                s1[c] += coefficient * (x - s1[c]);
                s2[c] += coefficient * (s1[c] - s2[c]);
                x = s2[c];
            }
        }
    }
    void Reset() { s1[0] = s1[1] = s2[0] = s2[1] = 0.0f; }

private:
    bool bypass = true;
    float coefficient = 1.0f;
    float s1[2] = {0, 0};
    float s2[2] = {0, 0};
};

}  // namespace platform
