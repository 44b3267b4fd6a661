/*
 * Writes each stereo frame into a pair of ring buffers and, unless bypassed, replaces it with the
 * dry signal plus three reads from behind the write position, at delays swept by a shared sine
 * phase.
 */
#include "platform/audio/Chorus.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kDelaySeconds = 0.040f;
constexpr float kDepth = 0.03f;  // fraction of the delay swept by the LFO
constexpr float kRateHz = 0.8f;
constexpr float kTwoPi = 6.28318531f;
}  // namespace

Chorus::Chorus(int rate) : rate(rate) {
    // Must exceed the longest delay, 1.03 times the base. At 48000 Hz the base is 1920 frames, the
    // longest about 1978 and the buffer 3844.
    const int size = static_cast<int>(rate * kDelaySeconds * 2) + 4;
    line[0].assign(size, 0.0f);
    line[1].assign(size, 0.0f);
}

void Chorus::Set(float d, float w1, float w2, float w3, bool bypassed) {
    dry = d;
    wet[0] = w1;
    wet[1] = w2;
    wet[2] = w3;
    bypass = bypassed;
}

void Chorus::Process(float* frames, int count) {
    const int size = static_cast<int>(line[0].size());
    const float base = kDelaySeconds * rate;
    const float step = kRateHz / rate;
    for (int i = 0; i < count; ++i) {
        // Filled even while bypassed, so that switching the effect on finds recent sound in the
        // line.
        for (int c = 0; c < 2; ++c) line[c][writePos] = frames[i * 2 + c];
        if (!bypass) {
            for (int c = 0; c < 2; ++c) {
                float out = frames[i * 2 + c] * dry;
                for (int t = 0; t < 3; ++t) {
                    const float delay = base * (1.0f + kDepth * std::sin(kTwoPi * (phase + 0.25f * t)));
                    float read = writePos - delay;
                    while (read < 0) read += size;
                    const int r0 = static_cast<int>(read);
                    // Delays fall between samples: a read at 10.25 takes three quarters of sample
                    // 10 and one quarter of 11.
                    const float frac = read - r0;
                    const int r1 = (r0 + 1) % size;
                    out += wet[t] * (line[c][r0] + (line[c][r1] - line[c][r0]) * frac);
                }
                frames[i * 2 + c] = out;
            }
        }
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        writePos = (writePos + 1) % size;
    }
}

}  // namespace platform
