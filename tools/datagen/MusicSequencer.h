// A small sequencer that writes the game's music: a chord loop, a bass line, a
// melody built from two motifs, a pad, drums and ambience layers, each played by
// a synth instrument, rendered as one seamless stereo loop (note tails that
// run past the end are wrapped to the start). A TrackStyle gives each area and
// screen its character.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

enum class MusicScale {
    MinorPentatonic,
    Minor,
    Dorian,
    PhrygianDominant,
    Lydian,
    HarmonicMinor,
    Major,
    Blues,
    Whole
};
enum class Instrument { None, Square, Triangle, Marimba, Bells, Piano, Strings, Organ, Flute, Pluck, Brass };
enum class Beat { None, Rock, Tribal, Halftime, March, Shuffle, Disco, Pulse };
enum class Ambience { None, Wind, Drips, Fire, Hum, Crowd };

struct TrackStyle {
    const char* name;
    float bpm;
    int bars;  // loop length in 4/4 bars
    int root;  // MIDI note of the key
    MusicScale scale;
    const char* chords;  // scale degrees of the chord loop, one digit a bar ("1645")
    Instrument lead, bass, pad, arp;
    Beat beat;
    Ambience ambience;
    float density;  // melody notes per eighth, 0..1
    float volume;   // master level
    uint32_t seed;
    bool drumsOnly = false;  // the deathmatch layers share one style
    bool noDrums = false;
};

// Interleaved stereo at 44.1 kHz, exactly bars x 4 beats long.
std::vector<float> RenderTrack(const TrackStyle& style);
int64_t TrackFrames(const TrackStyle& style);

}  // namespace datagen
