// A small synthesizer for the sound effects and the music: oscillators with
// pitch glides, filtered noise, bells, a formant voice for creatures, envelopes
// and a few shapers, all writing into one mono buffer at 44.1 kHz. Each sound
// or track gets its own Synth seeded from its name, so the output does not
// depend on the order or the thread it is made in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

constexpr int kSynthRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

class Synth {
public:
    explicit Synth(uint32_t seed, float seconds = 1.0f);

    // A random number 0..1 and a value in lo..hi, from this synth's own stream.
    float Rand();
    float Range(float lo, float hi) { return lo + (hi - lo) * Rand(); }
    int Pick(int n) { return static_cast<int>(Rand() * n) % n; }

    // A tone from t0 lasting dur seconds whose pitch glides exponentially from
    // f0 to f1; linear attack, then exponential decay with time constant decay
    // (0 holds the level), with a short release at the end.
    void Tone(float t0, float dur, float f0, float f1, Wave wave, float amp, float attack, float decay,
              float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
    // Noise through a resonant band-pass whose centre glides from c0 to c1 Hz
    // (q 0.5 wide .. 10 narrow); same envelope as Tone.
    void Noise(float t0, float dur, float c0, float c1, float q, float amp, float attack, float decay);
    // Low-passed noise (brown-ish) for rumbles: cutoff glides from c0 to c1.
    void Rumble(float t0, float dur, float c0, float c1, float amp, float attack, float decay);
    // A struck bell or metal: inharmonic partials of f, each decaying on its own.
    void Bell(float t0, float f, float dur, float amp, float bright = 1.0f, float inharmonic = 1.0f);
    // A frequency-modulated tone (ratio of the modulator to f, index falling
    // from i0 to i1).
    void Fm(float t0, float dur, float f0, float f1, float ratio, float i0, float i1, float amp, float attack,
            float decay);
    // A voice: a buzzing source at pitch f0 -> f1 (with vibrato) through three
    // formants that move from vowel a to vowel b (0 'a', 1 'e', 2 'i', 3 'o',
    // 4 'u'), with breath noise 0..1.
    void Voice(float t0, float dur, float f0, float f1, int vowelA, int vowelB, float amp, float breath,
               float vibratoHz = 5.0f, float vibratoDepth = 0.02f, float growl = 0.0f);
    // Many tiny clicks (grit, debris) around centre Hz over dur seconds.
    void Grains(float t0, float dur, int count, float centre, float spread, float amp, float grainDur);
    // A short bubble: a sine whose pitch rises quickly (liquid).
    void Bubble(float t0, float f, float amp, float dur = 0.04f);

    void Drive(float amount);  // tanh saturation
    void Lowpass(float hz);    // one-pole over the whole buffer
    void Highpass(float hz);
    void Echo(float delay, float feedback, float mix);
    void Normalize(float peak);  // scales the loudest sample to peak
    // Trims trailing silence and fades the last ms milliseconds.
    void Finish(float peak, float fadeMs = 5.0f);

    std::vector<float>& Samples() { return buffer; }
    float Seconds() const { return static_cast<float>(buffer.size()) / kSynthRate; }

private:
    void Reserve(float seconds);
    uint32_t state;
    std::vector<float> buffer;
};

uint32_t HashName(const std::string& name);

// 16-bit PCM mono or stereo (interleaved) RIFF WAV bytes of the samples.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int channels, int rate);

}  // namespace datagen
