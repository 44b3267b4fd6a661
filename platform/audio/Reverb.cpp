#include "platform/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Comb and all-pass lengths in frames at 44.1 kHz; the right side is detuned
// by a few frames so the tail is wide.
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kMaxPredelay = 0.4f;  // seconds of reflections plus reverb delay
constexpr float kPi = 3.14159265f;

float Millibels(int32_t mb) {
    return mb <= -10000 ? 0.0f : std::pow(10.0f, mb / 2000.0f);
}

float OnePole(float hz, int rate) {
    return 1.0f - std::exp(-2.0f * kPi * std::max(hz, 10.0f) / rate);
}

}  // namespace

Reverb::Reverb(int rate) : rate(rate) {
    const int size = static_cast<int>(kMaxPredelay * rate) + 2;
    predelay[0].assign(size, 0.0f);
    predelay[1].assign(size, 0.0f);
    Set(ReverbProperties{});
}

void Reverb::Set(const ReverbProperties& p) {
    const float scale = rate / 44100.0f * (0.6f + 0.4f * std::clamp(p.density, 0.0f, 100.0f) / 100.0f);
    const float decay = std::clamp(p.decayTime, 0.1f, 20.0f);
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 8; ++i) {
            Comb& comb = combs[side][i];
            const int length =
                std::max(8, static_cast<int>((kCombLengths[i] + side * kStereoSpread) * scale));
            if (static_cast<int>(comb.buffer.size()) != length) {
                comb.buffer.assign(length, 0.0f);
                comb.pos = 0;
                comb.store = 0.0f;
            }
            // Feedback that makes the comb fall by 60 dB over the decay time.
            comb.feedback = std::pow(10.0f, -3.0f * length / rate / decay);
        }
        for (int i = 0; i < 4; ++i) {
            Allpass& ap = allpasses[side][i];
            const int length =
                std::max(4, static_cast<int>((kAllpassLengths[i] + side * kStereoSpread) * scale));
            if (static_cast<int>(ap.buffer.size()) != length) {
                ap.buffer.assign(length, 0.0f);
                ap.pos = 0;
            }
        }
    }
    // A low high-frequency ratio dulls the tail faster than the body.
    damping = std::clamp(1.0f - std::clamp(p.decayHFRatio, 0.1f, 2.0f) * 0.5f, 0.05f, 0.9f);
    allpassFeedback = 0.3f + 0.4f * std::clamp(p.diffusion, 0.0f, 100.0f) / 100.0f;
    roomGain = Millibels(std::min(p.room, 0));
    // RoomHF: the gain at the HF reference; a one-pole low-pass placed to give it.
    const float hfGain = std::clamp(Millibels(std::min(p.roomHF, 0)), 0.01f, 1.0f);
    const float hfRef = std::clamp(p.hfReference, 1000.0f, 20000.0f);
    inputHFCoefficient =
        hfGain >= 0.999f ? 1.0f : OnePole(hfRef * hfGain / std::sqrt(1.0f - hfGain * hfGain), rate);
    lowShelf = std::clamp(Millibels(std::min(p.roomLF, 0)), 0.0f, 1.0f);
    lowCoefficient = OnePole(std::clamp(p.lfReference, 20.0f, 1000.0f), rate);
    reflectionsGain = std::min(Millibels(p.reflections), 3.0f);
    lateGain = std::min(Millibels(p.reverb), 3.0f);
    const int maxTap = static_cast<int>(predelay[0].size()) - 1;
    reflectionsTap =
        std::clamp(static_cast<int>(std::clamp(p.reflectionsDelay, 0.0f, 0.3f) * rate), 1, maxTap);
    tailFrames = static_cast<int>((decay * 1.5f + kMaxPredelay) * rate);
    lateTap = std::clamp(reflectionsTap + static_cast<int>(std::clamp(p.reverbDelay, 0.0f, 0.1f) * rate), 1,
                         maxTap);
}

void Reverb::Process(const float* send, float* out, int count) {
    if (roomGain <= 0.0f) return;
    // Once nothing has been sent for longer than the tail lasts, the reverb is
    // silent: skip it (menus and quiet rooms cost nothing).
    bool silentInput = true;
    for (int i = 0; i < count * 2 && silentInput; ++i) silentInput = send[i] == 0.0f;
    if (!silentInput)
        quietFrames = 0;
    else if (quietFrames > tailFrames)
        return;
    else
        quietFrames += count;
    const int size = static_cast<int>(predelay[0].size());
    for (int side = 0; side < 2; ++side) {
        if (static_cast<int>(earlyBlock[side].size()) < count) {
            earlyBlock[side].resize(count);
            lateInput[side].resize(count);
            lateBlock[side].resize(count);
        }
    }
    // The filtered send into the pre-delay, and the taps read back from it.
    const int tapA = reflectionsTap, tapB = reflectionsTap * 2 % size, tapC = reflectionsTap * 3 % size;
    auto back = [size](int pos, int by) {
        const int at = pos - by;
        return at < 0 ? at + size : at;
    };
    for (int i = 0; i < count; ++i) {
        for (int side = 0; side < 2; ++side) {
            float x = send[i * 2 + side] * roomGain;
            inputState[side] += inputHFCoefficient * (x - inputState[side]);
            x = inputState[side];
            lowCutState[side] += lowCoefficient * (x - lowCutState[side]);
            x = x - lowCutState[side] * (1.0f - lowShelf);
            float* line = predelay[side].data();
            line[predelayPos] = x;
            earlyBlock[side][i] = (line[back(predelayPos, tapA)] + 0.6f * line[back(predelayPos, tapB)] +
                                   0.4f * line[back(predelayPos, tapC)]) *
                                  0.5f * reflectionsGain;
            lateInput[side][i] = line[back(predelayPos, lateTap)];
        }
        if (++predelayPos == size) predelayPos = 0;
    }
    // Comb outputs add up to about four times the input; this keeps the late tail near unity.
    constexpr float kLateScale = 0.12f;
    const float keep = damping, take = 1.0f - damping;
    for (int side = 0; side < 2; ++side) {
        const float* input = lateInput[side].data();
        float* late = lateBlock[side].data();
        std::fill(late, late + count, 0.0f);
        // Four combs at a time: each one's damping filter is a chain from
        // frame to frame, and four chains side by side keep the processor busy.
        for (int first = 0; first < 8; first += 4) {
            Comb* c = &combs[side][first];
            float* buffer[4];
            int length[4], pos[4];
            float store[4], feedback[4];
            for (int k = 0; k < 4; ++k) {
                buffer[k] = c[k].buffer.data();
                length[k] = static_cast<int>(c[k].buffer.size());
                pos[k] = c[k].pos;
                store[k] = c[k].store;
                feedback[k] = c[k].feedback;
            }
            for (int i = 0; i < count; ++i) {
                float sum = late[i];
                for (int k = 0; k < 4; ++k) {
                    const float y = buffer[k][pos[k]];
                    store[k] = y * take + store[k] * keep;
                    buffer[k][pos[k]] = input[i] + store[k] * feedback[k];
                    if (++pos[k] == length[k]) pos[k] = 0;
                    sum += y;
                }
                late[i] = sum;
            }
            for (int k = 0; k < 4; ++k) {
                c[k].pos = pos[k];
                c[k].store = store[k];
            }
        }
        for (Allpass& ap : allpasses[side]) {
            float* buffer = ap.buffer.data();
            const int length = static_cast<int>(ap.buffer.size());
            int pos = ap.pos;
            for (int i = 0; i < count; ++i) {
                const float b = buffer[pos];
                buffer[pos] = late[i] + b * allpassFeedback;
                late[i] = b - late[i];
                if (++pos == length) pos = 0;
            }
            ap.pos = pos;
        }
        const float* early = earlyBlock[side].data();
        for (int i = 0; i < count; ++i) out[i * 2 + side] += early[i] + late[i] * kLateScale * lateGain;
    }
}

}  // namespace platform
