/*
 * Turns a TrackStyle into a finished stereo loop. A seeded generator first composes two short
 * motifs, then each bar adds drums, bass, pad, arpeggio and melody to separate synth buffers, all
 * following the bar's chord through the same scale lookup. An ambience is laid over the full
 * length. Finally the buffers are panned and summed, with whatever rings past the loop end wrapped
 * onto its start, and the result is scaled and softly limited. Composition must come before the
 * bars, and the fold before the peak is measured.
 */
#include "tools/datagen/MusicSequencer.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/SoundSynth.h"

namespace datagen {

namespace {

// Semitone offsets within one octave. Only the first count entries are valid; the rest are zero
// filler that must not be read as notes.
struct ScaleDef {
    int steps[8];
    int count;
};

// Indexed directly by the numeric value of MusicScale, with no check, so the rows must stay in the
// order of that enum and a new scale needs a row in the matching place.
constexpr ScaleDef kScales[] = {
    {{0, 3, 5, 7, 10}, 5},       {{0, 2, 3, 5, 7, 8, 10}, 7}, {{0, 2, 3, 5, 7, 9, 10}, 7},
    {{0, 1, 4, 5, 7, 8, 10}, 7}, {{0, 2, 4, 6, 7, 9, 11}, 7}, {{0, 2, 3, 5, 7, 8, 11}, 7},
    {{0, 2, 4, 5, 7, 9, 11}, 7}, {{0, 3, 5, 6, 7, 10}, 6},    {{0, 2, 4, 6, 8, 10}, 6},
};

// Extra room after the loop end for notes and echoes that are still sounding. RenderTrack folds it
// back onto the start, so a 24 second loop is rendered into 27 second buffers.
constexpr float kTailSeconds = 3.0f;

// Equal temperament with note 69 at 440 Hz: note 57 is twelve semitones lower and gives 220. The
// float divisor matters, as integer division would collapse the semitones.
float Hz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// The MIDI note of scale degree d (0-based, may exceed one octave) above root.
int Degree(const ScaleDef& sc, int root, int d) {
    // Rounds down for negative degrees too, which keeps idx inside the scale. With five steps, d =
    // -1 gives octave -1 and idx 4, so root - 12 + 10; d = 7 gives octave 1 and idx 2.
    int octave = d >= 0 ? d / sc.count : -((-d + sc.count - 1) / sc.count);
    int idx = d - octave * sc.count;
    return root + 12 * octave + sc.steps[idx];
}

// Builds each instrument from one or more synth calls at the same start time. Bells, piano and
// pluck stretch short notes to a minimum length, so they can overlap the next note or run past the
// loop end.
void PlayNote(Synth& s, Instrument inst, float t, float dur, int midi, float amp) {
    const float f = Hz(midi);
    switch (inst) {
        case Instrument::None:
            break;
        case Instrument::Square:
            s.Tone(t, dur, f, f, Wave::Pulse25, amp * 0.5f, 0.005f, dur * 0.8f, 5.0f, 0.004f);
            break;
        case Instrument::Triangle:
            s.Tone(t, dur, f, f, Wave::Triangle, amp, 0.005f, dur * 0.9f, 5.0f, 0.005f);
            break;
        case Instrument::Marimba:
            s.Tone(t, std::min(dur, 0.6f), f, f, Wave::Sine, amp, 0.002f, 0.18f);
            // A short, quiet tone two octaves up supplies the knock of the mallet: 880 Hz over a
            // 220 Hz note.
            s.Tone(t, 0.15f, f * 4.0f, f * 4.0f, Wave::Sine, amp * 0.25f, 0.001f, 0.03f);
            break;
        case Instrument::Bells:
            s.Bell(t, f, std::max(dur, 1.2f), amp * 0.6f, 0.8f, 0.1f);
            break;
        case Instrument::Piano:
            s.Fm(t, std::max(dur, 0.8f), f, f, 1.0f, 1.8f, 0.2f, amp * 0.7f, 0.003f, 0.45f);
            break;
        case Instrument::Strings:
            s.Tone(t, dur, f, f, Wave::Saw, amp * 0.35f, dur * 0.3f, 0.0f, 4.5f, 0.006f);
            // The second saw is 0.3 percent sharp, so the pair beats slowly: 220 against 220.66 Hz
            // drifts in and out about every 1.5 seconds.
            s.Tone(t, dur, f * 1.003f, f * 1.003f, Wave::Saw, amp * 0.35f, dur * 0.3f, 0.0f, 5.0f, 0.006f);
            break;
        case Instrument::Organ:
            // Fundamental, second and third harmonic, each at half the level of the one before.
            s.Tone(t, dur, f, f, Wave::Sine, amp * 0.6f, 0.01f, 0.0f);
            s.Tone(t, dur, f * 2, f * 2, Wave::Sine, amp * 0.3f, 0.01f, 0.0f);
            s.Tone(t, dur, f * 3, f * 3, Wave::Sine, amp * 0.15f, 0.01f, 0.0f);
            break;
        case Instrument::Flute:
            s.Tone(t, dur, f, f, Wave::Sine, amp * 0.8f, 0.04f, 0.0f, 5.0f, 0.01f);
            s.Noise(t, dur, f * 2, f * 2, 8.0f, amp * 0.05f, 0.04f, dur * 0.5f);
            break;
        case Instrument::Pluck:
            s.Tone(t, std::max(dur, 0.5f), f, f, Wave::Saw, amp * 0.5f, 0.002f, 0.12f);
            s.Tone(t, std::max(dur, 0.5f), f * 2, f * 2, Wave::Triangle, amp * 0.2f, 0.002f, 0.08f);
            break;
        case Instrument::Brass:
            s.Tone(t, dur, f, f, Wave::Saw, amp * 0.45f, 0.03f, dur * 1.5f, 5.0f, 0.004f);
            s.Tone(t, dur, f * 0.5f, f * 0.5f, Wave::Square, amp * 0.15f, 0.03f, dur);
            break;
    }
}

void Kick(Synth& s, float t, float amp) {
    s.Tone(t, 0.3f, 150, 45, Wave::Sine, amp, 0.001f, 0.09f);
}
void Snare(Synth& s, float t, float amp) {
    s.Noise(t, 0.2f, 2500, 1800, 0.8f, amp * 0.6f, 0.001f, 0.05f);
    s.Tone(t, 0.1f, 240, 180, Wave::Triangle, amp * 0.4f, 0.001f, 0.03f);
}
void Hat(Synth& s, float t, float amp, bool open) {
    s.Noise(t, open ? 0.25f : 0.05f, 9000, 8000, 1.5f, amp * 0.3f, 0.0005f, open ? 0.08f : 0.012f);
}
void Tom(Synth& s, float t, float f, float amp) {
    s.Tone(t, 0.35f, f * 1.5f, f, Wave::Sine, amp, 0.001f, 0.12f);
    s.Noise(t, 0.05f, 1200, 800, 1.0f, amp * 0.2f, 0.001f, 0.015f);
}
void Shaker(Synth& s, float t, float amp) {
    s.Noise(t, 0.07f, 6000, 6000, 2.0f, amp * 0.25f, 0.02f, 0.02f);
}

// One bar of drums at bar start t with beat length b (seconds).
void DrumBar(Synth& s, Beat beat, float t, float b, int bar, float swing) {
    // Converts a position in beats to seconds: with b = 0.5, at(2.5f) without swing is t + 1.25.
    // The exact comparison with 0.5f works because halves and quarters have exact float values.
    auto at = [&](float beats) {
        const float frac = beats - std::floor(beats);
        return t + (beats + (frac == 0.5f ? swing : 0.0f)) * b;
    };
    switch (beat) {
        case Beat::None:
            break;
        case Beat::Rock:
            for (int i = 0; i < 8; ++i) Hat(s, at(i * 0.5f), i % 2 ? 0.5f : 0.8f, false);
            Kick(s, at(0), 0.9f);
            Kick(s, at(2), 0.8f);
            // The extra kick in odd bars makes the pattern two bars long.
            if (bar % 2) Kick(s, at(2.5f), 0.6f);
            Snare(s, at(1), 0.8f);
            Snare(s, at(3), 0.8f);
            break;
        case Beat::Tribal:
            Tom(s, at(0), 90, 0.9f);
            Tom(s, at(0.75f), 130, 0.5f);
            Tom(s, at(1.5f), 110, 0.7f);
            Tom(s, at(2), 90, 0.8f);
            Tom(s, at(3), 150, 0.6f);
            Tom(s, at(3.5f), 130, 0.5f);
            for (int i = 0; i < 8; ++i) Shaker(s, at(i * 0.5f), 0.7f);
            break;
        case Beat::Halftime:
            Kick(s, at(0), 0.9f);
            Snare(s, at(2), 0.7f);
            for (int i = 0; i < 4; ++i) Hat(s, at(i), 0.5f, i == 3);
            break;
        case Beat::March:
            for (int i = 0; i < 4; ++i) Kick(s, at(i), i % 2 ? 0.6f : 0.9f);
            Snare(s, at(1), 0.6f);
            Snare(s, at(3), 0.6f);
            Snare(s, at(3.75f), 0.4f);
            break;
        case Beat::Shuffle:
            for (int i = 0; i < 4; ++i) {
                Hat(s, t + i * b, 0.7f, false);
                // Shuffle hats place their own off-beat at 0.66 of a beat, close to a triplet,
                // instead of going through at.
                Hat(s, t + (i + 0.66f) * b, 0.4f, false);
            }
            Kick(s, at(0), 0.8f);
            Kick(s, at(2), 0.7f);
            Snare(s, at(1), 0.6f);
            Snare(s, at(3), 0.6f);
            break;
        case Beat::Disco:
            for (int i = 0; i < 4; ++i) {
                Kick(s, at(i), 0.8f);
                Hat(s, at(i + 0.5f), 0.7f, true);
            }
            Snare(s, at(1), 0.7f);
            Snare(s, at(3), 0.7f);
            break;
        case Beat::Pulse:
            for (int i = 0; i < 8; ++i) Kick(s, at(i * 0.5f), i % 2 ? 0.45f : 0.85f);
            // Sixteenths, with the accent on the third of each four, which is the off-beat between
            // two kicks on the beat.
            for (int i = 0; i < 16; ++i) Hat(s, at(i * 0.25f), i % 4 == 2 ? 0.6f : 0.3f, false);
            Snare(s, at(1), 0.8f);
            Snare(s, at(3), 0.8f);
            break;
    }
}

void AmbienceLayer(Synth& s, Ambience a, float seconds) {
    switch (a) {
        case Ambience::None:
            break;
        case Ambience::Wind:
            // Gusts last 6 seconds and start every 4, so neighbours overlap. In a 24 second loop
            // the last starts at 20 and ends at 26, and the fold carries its final 2 seconds to
            // the start.
            for (float t = 0; t < seconds; t += 4.0f)
                s.Noise(t, 6.0f, s.Range(300, 500), s.Range(600, 1200), 2.0f, 0.12f, 2.5f, 0.0f);
            break;
        case Ambience::Drips:
            for (float t = 0.3f; t < seconds; t += s.Range(0.4f, 1.6f))
                s.Bubble(t, s.Range(900, 2200), 0.12f, 0.05f);
            s.Rumble(0, seconds, 180, 180, 0.05f, 1.0f, 0.0f);
            break;
        case Ambience::Fire:
            s.Rumble(0, seconds, 250, 250, 0.12f, 1.0f, 0.0f);
            // The grain count grows with the length, 12 per second, so the crackle is equally
            // dense in short and long loops.
            s.Grains(0, seconds, static_cast<int>(seconds * 12), 2500, 0.6f, 0.05f, 0.01f);
            break;
        case Ambience::Hum:
            s.Tone(0, seconds, 55, 55, Wave::Saw, 0.05f, 1.0f, 0.0f, 0.2f, 0.01f);
            // The filter takes no time range, so it comes after the tone, and it leaves the music
            // alone because the ambience has its own Synth.
            s.Lowpass(900);
            break;
        case Ambience::Crowd:
            for (float t = 0; t < seconds; t += 0.25f)
                s.Voice(t, 0.5f, s.Range(150, 300), s.Range(150, 300), s.Pick(5), s.Pick(5), 0.02f, 0.5f);
            break;
    }
}

}  // namespace

// Length in sample frames, with four beats to the bar. The 60.0 keeps the division in floating
// point, and rounding happens once for the whole track, so no error builds up per bar.
int64_t TrackFrames(const TrackStyle& style) {
    return static_cast<int64_t>(std::llround(style.bars * 4 * 60.0 / style.bpm * kSynthRate));
}

// Returns interleaved left and right samples, exactly TrackFrames long. Bars and bpm must be
// positive: a length of zero frames would make the fold's modulo divide by zero.
std::vector<float> RenderTrack(const TrackStyle& style) {
    const ScaleDef& sc = kScales[static_cast<int>(style.scale)];
    const int64_t frames = TrackFrames(style);
    const float seconds = static_cast<float>(frames) / kSynthRate;
    const float beat = 60.0f / style.bpm;
    const float bar = beat * 4;
    // In seconds. It moves off-beat eighths from 0.5 to 0.66 of a beat, where the shuffle hats
    // fall; at 96 bpm that is 0.1 seconds.
    const float swing = style.beat == Beat::Shuffle ? beat * 0.16f : 0.0f;
    const float total = seconds + kTailSeconds;

    // Each part gets its own seed, so an added random draw in one does not disturb the others.
    Synth drums(style.seed ^ 0x1111u, total), bass(style.seed ^ 0x2222u, total),
        lead(style.seed ^ 0x3333u, total), padL(style.seed ^ 0x4444u, total),
        padR(style.seed ^ 0x5555u, total), arp(style.seed ^ 0x6666u, total), amb(style.seed ^ 0x7777u, total);
    Synth composer(style.seed);

    const int chordCount = std::max(1, static_cast<int>(std::char_traits<char>::length(style.chords)));
    // Digits are scale steps counted from 1, and the string repeats when bars run on. "1143" gives
    // 0, 0, 3, 2; in minor pentatonic, step 3 lies 7 semitones above the root.
    auto chordDegree = [&](int barIndex) { return style.chords[barIndex % chordCount] - '1'; };

    // Two 2-bar motifs as degree offsets per eighth (-99 rest), played A A B A.
    int motifs[2][16];
    for (auto& motif : motifs) {
        int d = composer.Pick(5);
        for (int i = 0; i < 16; ++i) {
            const bool strong = i % 4 == 0;
            // Rand is called first so that strong steps use up a draw as well. Swapping the two
            // tests would shift the random sequence and change the melodies. Strong steps sound at
            // any density.
            if (composer.Rand() > style.density && !strong) {
                motif[i] = -99;
                continue;
            }
            d += composer.Pick(5) - 2;
            d = std::clamp(d, -2, 9);
            // Rounds to an even offset, 5 to 4 or -1 to 0, while d itself keeps the unrounded
            // value for the next step.
            motif[i] = strong ? (d / 2) * 2 : d;  // strong beats lean on chord tones
        }
    }

    const bool melodic = !style.drumsOnly;
    const bool percussive = !style.noDrums;
    for (int b = 0; b < style.bars; ++b) {
        const float t = b * bar;
        const int chord = chordDegree(b);
        const int rootNote = Degree(sc, style.root, chord);
        if (percussive) DrumBar(drums, style.beat, t, beat, b, swing);
        // Drum-only layers stop here.
        if (!melodic) continue;
        // Bass: the chord root on beats 1 and 3, a fifth or octave between.
        if (style.bass != Instrument::None) {
            PlayNote(bass, style.bass, t, beat * 1.5f, rootNote - 24, 0.8f);
            PlayNote(bass, style.bass, t + beat * 1.5f, beat * 0.5f, Degree(sc, style.root, chord + 4) - 24,
                     0.5f);
            PlayNote(bass, style.bass, t + beat * 2, beat * 1.5f, rootNote - 24, 0.7f);
            PlayNote(bass, style.bass, t + beat * 3.5f, beat * 0.5f, rootNote - 12, 0.5f);
        }
        // Pad: the triad held over the bar, one detuned copy per side.
        if (style.pad != Instrument::None) {
            for (int k = 0; k < 3; ++k) {
                const int note = Degree(sc, style.root, chord + 2 * k) - 12;
                PlayNote(padL, style.pad, t, bar * 1.02f, note, 0.22f);
                // The right side starts 10 ms late and lifts the middle note an octave for width.
                // Root 60 in major gives 48, 52, 55 on the left and 48, 64, 55 on the right.
                PlayNote(padR, style.pad, t + 0.01f, bar * 1.02f, note + (k == 1 ? 12 : 0), 0.22f);
            }
        }
        // Arpeggio: chord tones in sixteenths or eighths.
        if (style.arp != Instrument::None) {
            for (int i = 0; i < 8; ++i) {
                // The offsets run 0, 2, 4, 2, up the triad and back, twice per bar in eighths.
                const int note = Degree(sc, style.root, chord + 2 * (i % 4 == 3 ? 1 : i % 4));
                PlayNote(arp, style.arp, t + i * beat * 0.5f, beat * 0.45f, note, 0.3f);
            }
        }
        // Melody.
        if (style.lead != Instrument::None) {
            // Eight bars make one A A B A round, so a 12-bar track ends with two more A sections.
            const int section = (b / 2) % 4;
            const int* motif = motifs[section == 2 ? 1 : 0];
            const int half = b % 2;
            for (int i = 0; i < 8; ++i) {
                const int d = motif[half * 8 + i];
                if (d == -99) continue;
                // A note is held through the rests after it, up to four eighths and not past the
                // bar. Two rests give len 3, which sounds for 1.35 beats after the 0.9 gap factor.
                int len = 1;
                while (i + len < 8 && motif[half * 8 + i + len] == -99 && len < 4) ++len;
                const int note = Degree(sc, style.root, chord + d) + 12;
                PlayNote(lead, style.lead, t + i * beat * 0.5f + (i % 2 ? swing : 0.0f),
                         len * beat * 0.5f * 0.9f, note, i % 4 == 0 ? 0.55f : 0.42f);
            }
        }
    }
    if (melodic) AmbienceLayer(amb, style.ambience, seconds);

    // Mix, then fold the tail past the loop end onto its start.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    // Drums, bass and ambience sit in the centre, while the two pads mirror each other at 1.0 and
    // 0.25.
    struct Part {
        Synth* synth;
        float gain, left, right;
    } parts[] = {{&drums, 0.6f, 1.0f, 1.0f}, {&bass, 0.45f, 1.0f, 1.0f}, {&lead, 0.8f, 0.85f, 1.0f},
                 {&padL, 0.5f, 1.0f, 0.25f}, {&padR, 0.5f, 0.25f, 1.0f}, {&arp, 0.45f, 1.0f, 0.7f},
                 {&amb, 0.8f, 1.0f, 1.0f}};
    for (const Part& p : parts) {
        const std::vector<float>& src = p.synth->Samples();
        for (size_t i = 0; i < src.size(); ++i) {
            // Wraps the tail: the sample 100 frames past the end is added to frame 100, so the
            // loop restarts with the previous pass still ringing.
            const size_t f = i % static_cast<size_t>(frames);
            out[f * 2] += src[i] * p.gain * p.left;
            out[f * 2 + 1] += src[i] * p.gain * p.right;
        }
    }
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // A silent mix keeps gain 1 instead of dividing by zero.
    const float gain = peak > 0 ? style.volume / peak : 1.0f;
    // Soft limiting lifts quiet passages relative to peaks. At volume 0.8 the highest peak becomes
    // tanh(0.96) / tanh(1.2), about 0.89; volumes up to 1 stay within full scale.
    for (float& v : out) v = std::tanh(v * gain * 1.2f) / std::tanh(1.2f);
    return out;
}

}  // namespace datagen
