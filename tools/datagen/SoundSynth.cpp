/*
 * Renders sound effects into one growing buffer of float samples and packs sample vectors into
 * 16-bit WAV files. The generating methods grow the buffer to cover their time span and add onto
 * what is there, so layers can overlap. Whole-buffer effects such as Drive, Lowpass and Echo
 * change only what has been added before them. Random draws come from one shared state, so adding,
 * removing or reordering a layer that draws from it alters the later ones. Finish belongs last,
 * because it sets the level, trims the tail and fades both ends.
 */
#include "tools/datagen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

// Formant centres (Hz) of the five vowels, three per vowel.
constexpr float kFormants[5][3] = {
    {800, 1150, 2900}, {400, 1700, 2600}, {300, 2200, 3000}, {450, 800, 2830}, {325, 700, 2530}};

// Linear attack, then an exponential decay with time constant `decay` (0 holds
// the level), and a short linear release at the end; stepped sample by sample.
struct Envelope {
    Envelope(int n, float attack, float decay) : n(n) {
        // At least one frame, so Next never divides by zero. The first sample is 0 even with a
        // zero attack.
        attackFrames = std::max(1, static_cast<int>(attack * kSynthRate));
        releaseFrames = std::min(n, static_cast<int>(0.006f * kSynthRate));
        // Per-sample factor: after `decay` seconds of multiplying, the level has fallen to 1/e,
        // about 37 per cent.
        multiplier = decay > 0.0f ? std::exp(-1.0f / (decay * kSynthRate)) : 1.0f;
    }
    float Next() {
        float e;
        if (i < attackFrames) {
            e = static_cast<float>(i) / attackFrames;
        } else {
            e = level;
            level *= multiplier;
        }
        // The release multiplies whatever attack or decay gives, from 1 at its first frame down to
        // 1/releaseFrames at frame n - 1. Callers must take no more than n samples.
        if (i >= n - releaseFrames) e *= static_cast<float>(n - i) / std::max(1, releaseFrames);
        ++i;
        return e;
    }
    int n, i = 0, attackFrames, releaseFrames;
    float multiplier, level = 1.0f;
};

// sin(2 pi phase) for phase 0..1 from a table, which keeps long renders quick.
float TableSin(float phase) {
    // Entry 4096 closes the cycle, giving the interpolation from entry 4095 a right-hand
    // neighbour.
    static const std::vector<float> table = [] {
        std::vector<float> t(4097);
        for (int i = 0; i <= 4096; ++i) t[i] = std::sin(kTwoPi * i / 4096.0f);
        return t;
    }();
    const float x = (phase - std::floor(phase)) * 4096.0f;
    const int i = static_cast<int>(x);
    return table[i] + (table[i + 1] - table[i]) * (x - i);
}

float Osc(Wave wave, float phase) {  // phase 0..1
    switch (wave) {
        case Wave::Sine:
            return TableSin(phase);
        case Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 0.7f : -0.7f;
        // High for only a quarter of the cycle, so its mean is -0.35; the high-pass in Finish
        // takes such an offset out.
        case Wave::Pulse25:
            return phase < 0.25f ? 0.7f : -0.7f;
        case Wave::Saw:
            return (2.0f * phase - 1.0f) * 0.7f;
    }
    return 0.0f;
}

// A state-variable band-pass, stable for any centre below the Nyquist limit.
struct BandPass {
    // The two integrator states carry the filter from sample to sample, so each independent band
    // needs its own BandPass.
    float ic1 = 0, ic2 = 0;
    float g = 0, k = 1, a1 = 1;
    // Negative start values make the first Process call compute the coefficients.
    float lastHz = -1, lastQ = -1;
    float Process(float x, float hz, float q) {
        // Coefficients change slowly along a glide: recompute them only when the
        // centre has moved by more than a fraction of a per cent.
        if (std::fabs(hz - lastHz) > lastHz * 0.002f || q != lastQ) {
            g = std::tan(kPi * std::clamp(hz, 20.0f, 20000.0f) / kSynthRate);
            k = 1.0f / std::max(q, 0.1f);
            a1 = 1.0f / (1.0f + g * (g + k));
            lastHz = hz;
            lastQ = q;
        }
        // Solves the implicit filter step directly: v1 is the band-pass and v2 the low-pass
        // output, from which both states are then advanced.
        const float v1 = a1 * (ic1 + g * (x - ic2));
        const float v2 = ic2 + g * v1;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return v1;
    }
};

}  // namespace

// FNV-1a over the bytes; unsigned char keeps bytes above 127 from being sign-extended. The result
// is never 0, which the Synth constructor would replace by 1 too.
uint32_t HashName(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

// A zero state would stay zero under the shifts and xors of Rand, hence the replacement.
Synth::Synth(uint32_t seed, float seconds) : state(seed ? seed : 1) {
    Reserve(seconds);
}

float Synth::Rand() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The remaining 24 bits fit a float exactly, so the result runs from 0 to just below 1.
    return (state >> 8) / 16777216.0f;
}

void Synth::Reserve(float seconds) {
    // The extra sample gives slack for truncation, as callers truncate start and length
    // separately. Even a negative length yields one sample.
    const size_t n = static_cast<size_t>(std::max(0.0f, seconds) * kSynthRate) + 1;
    if (buffer.size() < n) buffer.resize(n, 0.0f);
}

void Synth::Tone(float t0, float dur, float f0, float f1, Wave wave, float amp, float attack, float decay,
                 float vibratoHz, float vibratoDepth) {
    Reserve(t0 + dur);
    const int start = static_cast<int>(t0 * kSynthRate), n = static_cast<int>(dur * kSynthRate);
    // A random start phase keeps layered tones from lining up; it costs one draw per Tone.
    float phase = Rand();
    // Constant factor per sample, so pitch glides evenly in octaves: 100 to 400 Hz passes 200 Hz
    // halfway. Both frequencies must be above zero.
    const float glide = n > 0 ? std::exp(std::log(f1 / f0) / n) : 1.0f;
    Envelope env(n, attack, decay);
    float base = f0;
    for (int i = 0; i < n; ++i) {
        float f = base;
        base *= glide;
        // Vibrato bends a copy of the frequency, so it never accumulates in the glide.
        if (vibratoDepth > 0.0f) f *= 1.0f + vibratoDepth * TableSin(vibratoHz * i / kSynthRate);
        phase += f / kSynthRate;
        phase -= std::floor(phase);
        buffer[start + i] += amp * env.Next() * Osc(wave, phase);
    }
}

void Synth::Noise(float t0, float dur, float c0, float c1, float q, float amp, float attack, float decay) {
    Reserve(t0 + dur);
    const int start = static_cast<int>(t0 * kSynthRate), n = static_cast<int>(dur * kSynthRate);
    BandPass bp;
    const float glide = n > 0 ? std::exp(std::log(c1 / c0) / n) : 1.0f;
    // Narrow bands pass little energy: make up for it so q changes colour, not loudness.
    const float makeup = std::sqrt(std::max(q, 0.5f)) * 1.5f;
    Envelope env(n, attack, decay);
    float c = c0;
    for (int i = 0; i < n; ++i) {
        // One draw per sample, so changing the duration also shifts the random sequence for later
        // layers.
        const float x = Rand() * 2.0f - 1.0f;
        buffer[start + i] += amp * makeup * env.Next() * bp.Process(x, c, q);
        c *= glide;
    }
}

void Synth::Rumble(float t0, float dur, float c0, float c1, float amp, float attack, float decay) {
    Reserve(t0 + dur);
    const int start = static_cast<int>(t0 * kSynthRate), n = static_cast<int>(dur * kSynthRate);
    float s1 = 0, s2 = 0;
    const float glide = n > 0 ? std::exp(std::log(c1 / c0) / n) : 1.0f;
    Envelope env(n, attack, decay);
    float c = c0, k = 0.0f, gain = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Refreshing the coefficients every 32 samples spares an exp and a sqrt per sample; i = 0
        // sets them before first use. The gain is 2 at 1000 Hz and about 11.5 at 30 Hz or lower.
        if (i % 32 == 0) {
            k = 1.0f - std::exp(-kTwoPi * c / kSynthRate);
            // Low bands are quiet after two poles; scale back up by the cutoff.
            gain = std::min(12.0f, std::sqrt(4000.0f / std::max(c, 30.0f)));
        }
        const float x = Rand() * 2.0f - 1.0f;
        s1 += k * (x - s1);
        s2 += k * (s1 - s2);
        buffer[start + i] += amp * gain * env.Next() * s2;
        c *= glide;
    }
}

void Synth::Bell(float t0, float f, float dur, float amp, float bright, float inharmonic) {
    static constexpr float kRatios[6] = {1.0f, 2.01f, 2.76f, 3.99f, 5.41f, 6.8f};
    static constexpr float kLevels[6] = {1.0f, 0.55f, 0.4f, 0.25f, 0.18f, 0.1f};
    for (int p = 0; p < 6; ++p) {
        // Scales each partial's distance from the fundamental: with inharmonic 0.5, 2.76 becomes
        // 1.88; with 0 all partials fall on f.
        const float ratio = 1.0f + (kRatios[p] - 1.0f) * inharmonic;
        const float pf = f * ratio;
        // The ratios rise with p for a positive inharmonic, so the partials after this one would
        // be too high as well.
        if (pf > 18000.0f) break;
        const float level = kLevels[p] * (p == 0 ? 1.0f : bright);
        // Higher partials die sooner: the sixth has a quarter of the fundamental's decay time.
        Tone(t0, dur, pf, pf, Wave::Sine, amp * level, 0.002f, dur * 0.35f / (1.0f + p * 0.6f));
    }
}

void Synth::Fm(float t0, float dur, float f0, float f1, float ratio, float i0, float i1, float amp,
               float attack, float decay) {
    Reserve(t0 + dur);
    const int start = static_cast<int>(t0 * kSynthRate), n = static_cast<int>(dur * kSynthRate);
    // Both phases start at 0 and nothing here draws from Rand, so an Fm layer leaves the random
    // sequence untouched.
    float pc = 0, pm = 0;
    const float glide = n > 0 ? std::exp(std::log(f1 / f0) / n) : 1.0f;
    Envelope env(n, attack, decay);
    float f = f0;
    for (int i = 0; i < n; ++i) {
        const float index = i0 + (i1 - i0) * i / std::max(n, 1);
        pm += f * ratio / kSynthRate;
        pc += f / kSynthRate;
        pm -= std::floor(pm);
        pc -= std::floor(pc);
        // The index is in radians; dividing by two pi turns it into the cycles that TableSin
        // expects.
        buffer[start + i] += amp * env.Next() * TableSin(pc + index * TableSin(pm) / kTwoPi);
        f *= glide;
    }
}

void Synth::Voice(float t0, float dur, float f0, float f1, int vowelA, int vowelB, float amp, float breath,
                  float vibratoHz, float vibratoDepth, float growl) {
    Reserve(t0 + dur);
    const int start = static_cast<int>(t0 * kSynthRate), n = static_cast<int>(dur * kSynthRate);
    BandPass bp[3];
    float phase = 0.0f;
    const float glide = n > 0 ? std::exp(std::log(f1 / f0) / n) : 1.0f;
    const float* a = kFormants[std::clamp(vowelA, 0, 4)];
    const float* b = kFormants[std::clamp(vowelB, 0, 4)];
    float base = f0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSynthRate;
        const float u = t / dur;
        float f = base * (1.0f + vibratoDepth * TableSin(vibratoHz * t));
        base *= glide;
        // Fresh jitter on each sample: growl 0.2 moves the pitch by up to 10 per cent either way.
        // Without growl no number is drawn here.
        if (growl > 0.0f) f *= 1.0f + growl * (Rand() - 0.5f);
        phase += f / kSynthRate;
        phase -= std::floor(phase);
        // A glottal-like pulse: a saw with a softened edge, plus breath.
        const float src = (1.0f - 2.0f * phase) * (1.0f - breath) + (Rand() * 2.0f - 1.0f) * breath;
        float out = 0.0f;
        for (int k = 0; k < 3; ++k) {
            // Each formant slides linearly between the vowels: from vowel 0 to 2 the first goes
            // from 800 to 300 Hz, passing 550 halfway.
            const float centre = a[k] + (b[k] - a[k]) * u;
            out += bp[k].Process(src, centre, 6.0f + k * 2.0f) * (k == 0 ? 1.0f : 0.6f / k);
        }
        // The ramps shrink with short sounds so they do not overlap: for 0.1 s the attack takes
        // 0.02 s and the release 0.03 s.
        const float attack = std::min(0.03f, dur * 0.2f);
        const float env =
            std::min(1.0f, t / attack) * std::min(1.0f, (dur - t) / std::min(0.08f, dur * 0.3f));
        buffer[start + i] += amp * 1.6f * env * out;
    }
}

void Synth::Grains(float t0, float dur, int count, float centre, float spread, float amp, float grainDur) {
    for (int g = 0; g < count; ++g) {
        const float t = t0 + dur * Rand() * Rand();  // denser at the start
        // Spreads the pitch evenly in octaves around the centre: a spread of 0.69 reaches from
        // about half to double.
        const float c = centre * std::exp(spread * (Rand() * 2.0f - 1.0f));
        const float a = amp * Range(0.3f, 1.0f) * (1.0f - 0.6f * (t - t0) / std::max(dur, 1e-3f));
        // A grain starting near the end runs past t0 + dur; Noise grows the buffer for it.
        Noise(t, grainDur * Range(0.6f, 1.4f), c, c * Range(0.7f, 1.0f), Range(2.0f, 6.0f), a, 0.0005f,
              grainDur * 0.3f);
    }
}

void Synth::Bubble(float t0, float f, float amp, float dur) {
    Tone(t0, dur, f, f * 2.2f, Wave::Sine, amp, 0.002f, dur * 0.4f);
}

void Synth::Drive(float amount) {
    // Scales the curve so that an input of 1 stays 1 while quieter samples rise: with amount 3,
    // 0.5 becomes about 0.91. The amount must not be 0.
    const float norm = 1.0f / std::tanh(amount);
    for (float& s : buffer) s = std::tanh(s * amount) * norm;
}

void Synth::Lowpass(float hz) {
    const float k = 1.0f - std::exp(-kTwoPi * hz / kSynthRate);
    float y = 0;
    for (float& s : buffer) s = y += k * (s - y);
}

void Synth::Highpass(float hz) {
    const float k = 1.0f - std::exp(-kTwoPi * hz / kSynthRate);
    float y = 0;
    for (float& s : buffer) {
        // y follows the low frequencies as in Lowpass, and subtracting it leaves the rest.
        y += k * (s - y);
        s -= y;
    }
}

void Synth::Echo(float delay, float feedback, float mix) {
    const size_t d = static_cast<size_t>(delay * kSynthRate);
    if (d == 0) return;
    // Length until the repeats fall to 1 per cent: feedback 0.5 needs about 6.6 delays. The
    // feedback must stay below 1; the extension is capped at two seconds.
    const size_t tail = static_cast<size_t>(d * std::log(0.01f) / std::log(std::max(feedback, 0.05f)));
    buffer.resize(buffer.size() + std::min<size_t>(tail, kSynthRate * 2), 0.0f);
    std::vector<float> wet(buffer.size(), 0.0f);
    // The first repeat is already scaled: with feedback 0.5 an impulse of 1 returns as 0.5, then
    // 0.25. A separate wet buffer keeps the dry signal intact for the mix.
    for (size_t i = d; i < buffer.size(); ++i) wet[i] = (buffer[i - d] + wet[i - d]) * feedback;
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += wet[i] * mix;
}

void Synth::Normalize(float peak) {
    float m = 0.0f;
    for (float s : buffer) m = std::max(m, std::fabs(s));
    // A practically silent buffer is left alone, which avoids a division by zero and huge gains.
    if (m < 1e-6f) return;
    const float g = peak / m;
    for (float& s : buffer) s *= g;
}

void Synth::Finish(float peak, float fadeMs) {
    // Remove a DC offset so that voices start and end at rest.
    Highpass(20.0f);
    // Comes after the high-pass, which changes the peak, and before the trim, whose threshold is
    // an absolute level.
    Normalize(peak);
    size_t end = buffer.size();
    while (end > 1 && std::fabs(buffer[end - 1]) < 0.0008f) --end;
    // Also pads with zeros when fewer than 64 samples remain.
    buffer.resize(std::max<size_t>(end, 64));
    const size_t fade = std::min(buffer.size(), static_cast<size_t>(fadeMs * kSynthRate / 1000.0f));
    // Counts back from the end, so the last sample becomes exactly 0.
    for (size_t i = 0; i < fade; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / fade;
    const size_t in = std::min<size_t>(buffer.size(), 32);
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / in;
}

// Samples must already be interleaved when there are several channels; the data size counts all of
// them.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int channels, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    // Writing byte by byte gives the little-endian order of WAV on any host.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 + dataBytes - 8.
    put32(4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<uint16_t>(channels));
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * channels * 2));
    put16(32, static_cast<uint16_t>(channels * 2));
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Without the clamp, samples beyond full scale would wrap to the opposite sign. The ends
        // map to 32767 and -32767.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        put16(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    }
    return out;
}

}  // namespace datagen
