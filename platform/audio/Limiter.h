// The limiter at the end of the master bus: what the voices sum to never
// reaches full scale, and a mix that stays clear of it passes untouched.
//
// The level plan it stands for: the game sets each voice's volume itself
// (effects up to the effects volume of 1.0, louder repeats merged up to 1.0,
// the music at 0.76), and every effect is made to peak at 0.98 and every track
// at 0.8. So one effect at the listener over the area music already sums to
// about 1.6, and a bomb going off near the player (its blast where it burst,
// the bass of the blast at the listener, the rubble, the music) to 2.5 and
// more. Scaling every voice down to leave room for that would make the whole
// game quieter to keep its loudest moments clean; instead the voices keep the
// volumes the game gives them and only the sum is held below full scale.
//
// Stereo-linked (both sides take one gain, so nothing moves in the picture)
// and without look-ahead (a step of audio is exactly its frames, as the
// per-step update wants). Up to the knee the gain is 1. Above it a frame's
// peak is bent onto a soft curve that rises with slope 1 from the knee toward
// the ceiling, below full scale; the gain falls at once to what that curve asks,
// holds a little (so a low note's cycle is not reshaped), and then recovers
// smoothly, so after a blast the music comes back up within a fraction of a
// second instead of being chopped.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

class Limiter {
public:
    static constexpr float kKnee = 0.9f;      // peaks up to here pass untouched
    static constexpr float kCeiling = 0.98f;  // the most anything comes out at
    static constexpr float kHoldSeconds = 0.02f;
    static constexpr float kReleaseSeconds = 0.1f;

    explicit Limiter(int rate)
        : holdFrames(static_cast<int>(kHoldSeconds * static_cast<float>(rate))),
          release(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate)))) {}

    // The peak a frame of this peak comes out with, the gain left aside.
    static float Curve(float peak) {
        if (peak <= kKnee) return peak;
        constexpr float span = kCeiling - kKnee;
        return kKnee + span * (1.0f - std::exp(-(peak - kKnee) / span));
    }

    // Limits count interleaved stereo frames in place.
    void Process(float* frames, int count) {
        for (int i = 0; i < count; ++i) {
            float& l = frames[i * 2];
            float& r = frames[i * 2 + 1];
            const float peak = std::max(std::fabs(l), std::fabs(r));
            // What this frame may have at most: its peak onto the curve.
            const float allowed = peak > kKnee ? Curve(peak) / peak : 1.0f;
            if (allowed <= gain) {
                gain = allowed;
                hold = holdFrames;
            } else if (hold > 0) {
                --hold;
            } else {
                gain = allowed - (allowed - gain) * release;
                if (gain > 0.999f && allowed == 1.0f)
                    gain = 1.0f;  // back in full (0.01 dB short of it before)
            }
            lowest = std::min(lowest, gain);
            if (gain < 1.0f) {
                l *= gain;
                r *= gain;
            }
        }
    }

    // The gain now (1 while nothing is limited), and the lowest since the last
    // TakeLowest.
    float Gain() const { return gain; }
    float TakeLowest() {
        const float kept = lowest;
        lowest = gain;
        return kept;
    }

private:
    int holdFrames;
    float release;
    float gain = 1.0f;
    int hold = 0;
    float lowest = 1.0f;
};

}  // namespace platform
