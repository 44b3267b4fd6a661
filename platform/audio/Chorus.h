// The chorus on the music group: three taps of one modulated delay line, a
// quarter cycle apart, mixed with the dry signal. The ghost's wobble drives it.
#pragma once

#include <vector>

namespace platform {

class Chorus {
public:
    explicit Chorus(int rate);
    void Set(float dry, float wet1, float wet2, float wet3, bool bypassed);
    bool Bypassed() const { return bypass; }
    void Process(float* frames, int count);

private:
    int rate;
    bool bypass = true;
    float dry = 1.0f;
    float wet[3] = {0, 0, 0};
    float phase = 0.0f;  // LFO phase, 0..1
    std::vector<float> line[2];
    int writePos = 0;
};

}  // namespace platform
