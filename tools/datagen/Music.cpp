// Writes every music stream of Data/Music/ as a seamless Ogg Vorbis loop, one
// style per area and screen: the mines warm and plucky, the jungle on marimba
// and toms, the ice caves on bells in lydian, the temple in a phrygian mode
// with brass, hell slow on organ in harmonic minor; shops, menus, the title
// and the endings each with their own colour. The two deathmatch layers share
// one style (tempo, length, chords): one carries the melody, the other the
// drums. Tracks are rendered and encoded in parallel.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "tools/datagen/Generator.h"
#include "tools/datagen/MusicSequencer.h"
#include "tools/datagen/OggEncoder.h"
#include "tools/datagen/SoundSynth.h"

namespace datagen {

namespace {

using I = Instrument;
using S = MusicScale;
using B = Beat;
using A = Ambience;

// Every track is encoded with this one value, so a change here alters the sound and size of the
// whole set, not of a single loop.
constexpr float kQuality = 0.1f;

// name, bpm, bars, root, scale, chords, lead, bass, pad, arp, beat, ambience, density, volume, seed
// clang-format off
const std::vector<TrackStyle> kTracks = {
    // The mines: warm minor pentatonic, plucked lead, a rock beat.
    {"A01_A.ogg", 112, 12, 57, S::MinorPentatonic, "1143", I::Pluck, I::Triangle, I::Strings, I::None, B::Rock, A::Drips, 0.6f, 0.8f, 101},
    {"A01_B.ogg", 120, 16, 55, S::Dorian, "1474", I::Square, I::Triangle, I::None, I::Pluck, B::Rock, A::Drips, 0.55f, 0.8f, 102},
    {"A01_C.ogg", 104, 12, 59, S::MinorPentatonic, "1416", I::Pluck, I::Pluck, I::Strings, I::None, B::Shuffle, A::Drips, 0.65f, 0.8f, 103},
    {"A01_dark.ogg", 80, 8, 52, S::Minor, "1166", I::Bells, I::Triangle, I::Strings, I::None, B::None, A::Drips, 0.3f, 0.7f, 104},
    {"A01_egg.ogg", 132, 16, 60, S::Major, "1451", I::Square, I::Triangle, I::None, I::Marimba, B::Disco, A::None, 0.7f, 0.8f, 105},
    // The jungle: marimba and toms, dorian.
    {"A02_A.ogg", 118, 12, 62, S::Dorian, "1747", I::Marimba, I::Pluck, I::None, I::Marimba, B::Tribal, A::None, 0.7f, 0.8f, 201},
    {"A02_B.ogg", 126, 16, 60, S::MinorPentatonic, "1454", I::Flute, I::Pluck, I::None, I::Marimba, B::Tribal, A::None, 0.6f, 0.8f, 202},
    {"A02_C.ogg", 110, 12, 64, S::Dorian, "1417", I::Marimba, I::Triangle, I::Strings, I::None, B::Tribal, A::None, 0.65f, 0.8f, 203},
    {"A02_cemetary.ogg", 76, 8, 50, S::HarmonicMinor, "1151", I::Organ, I::Triangle, I::Strings, I::None, B::None, A::Wind, 0.35f, 0.7f, 204},
    {"A02_dark.ogg", 84, 8, 55, S::Minor, "1646", I::Flute, I::Triangle, I::Strings, I::None, B::Halftime, A::Drips, 0.3f, 0.7f, 205},
    {"A02_egg.ogg", 136, 16, 65, S::Major, "1564", I::Marimba, I::Pluck, I::None, I::Square, B::Disco, A::None, 0.7f, 0.8f, 206},
    {"A02_haunted.ogg", 92, 8, 53, S::HarmonicMinor, "1565", I::Organ, I::Organ, I::Strings, I::Bells, B::March, A::Wind, 0.45f, 0.75f, 207},
    {"A02_market.ogg", 120, 12, 62, S::PhrygianDominant, "1217", I::Pluck, I::Pluck, I::None, I::Marimba, B::Tribal, A::Crowd, 0.7f, 0.8f, 208},
    {"A02_worm.ogg", 70, 8, 45, S::Whole, "1313", I::Strings, I::Triangle, I::Strings, I::None, B::Halftime, A::Hum, 0.3f, 0.7f, 209},
    // The ice caves: bells and glassy arpeggios in lydian.
    {"A03_A.ogg", 96, 12, 64, S::Lydian, "1252", I::Bells, I::Triangle, I::Strings, I::Bells, B::Halftime, A::Wind, 0.45f, 0.75f, 301},
    {"A03_B.ogg", 100, 12, 62, S::Lydian, "1515", I::Flute, I::Triangle, I::Strings, I::Bells, B::Halftime, A::Wind, 0.45f, 0.75f, 302},
    {"A03_C.ogg", 90, 12, 66, S::Major, "1464", I::Bells, I::Triangle, I::Strings, I::Piano, B::None, A::Wind, 0.5f, 0.75f, 303},
    {"A03_egg.ogg", 130, 16, 62, S::Lydian, "1252", I::Square, I::Pluck, I::None, I::Bells, B::Disco, A::None, 0.7f, 0.8f, 304},
    {"A03_mother.ogg", 110, 12, 57, S::Whole, "1414", I::Square, I::Square, I::Strings, I::Square, B::Pulse, A::Hum, 0.55f, 0.8f, 305},
    {"A03_yeti.ogg", 88, 8, 50, S::Minor, "1676", I::Brass, I::Triangle, I::Strings, I::None, B::March, A::Wind, 0.5f, 0.8f, 306},
    // The temple: phrygian dominant, brass and plucked strings.
    {"A04_A.ogg", 100, 12, 57, S::PhrygianDominant, "1217", I::Brass, I::Pluck, I::Strings, I::None, B::March, A::None, 0.55f, 0.8f, 401},
    {"A04_B.ogg", 108, 12, 59, S::PhrygianDominant, "1712", I::Flute, I::Pluck, I::None, I::Pluck, B::Tribal, A::None, 0.6f, 0.8f, 402},
    {"A04_C.ogg", 96, 12, 55, S::HarmonicMinor, "1515", I::Pluck, I::Triangle, I::Strings, I::None, B::March, A::None, 0.6f, 0.8f, 403},
    {"A04_boss.ogg", 140, 16, 52, S::PhrygianDominant, "1211", I::Brass, I::Square, I::Strings, I::Pluck, B::Pulse, A::None, 0.7f, 0.85f, 404},
    {"A04_dark.ogg", 78, 8, 52, S::PhrygianDominant, "1121", I::Flute, I::Triangle, I::Strings, I::None, B::None, A::Wind, 0.3f, 0.7f, 405},
    {"A04_egg.ogg", 134, 16, 57, S::Major, "1645", I::Brass, I::Pluck, I::None, I::Marimba, B::Disco, A::None, 0.7f, 0.8f, 406},
    {"A04_gold.ogg", 104, 12, 60, S::Major, "1426", I::Bells, I::Pluck, I::Strings, I::Bells, B::Halftime, A::None, 0.55f, 0.8f, 407},
    // Hell: organ and low strings, slow and heavy.
    {"A05_A.ogg", 84, 8, 48, S::HarmonicMinor, "1656", I::Organ, I::Square, I::Strings, I::None, B::Halftime, A::Fire, 0.45f, 0.8f, 501},
    {"A05_boss.ogg", 150, 16, 45, S::HarmonicMinor, "1215", I::Brass, I::Square, I::Organ, I::Square, B::Pulse, A::Fire, 0.75f, 0.85f, 502},
    // Angry shopkeepers.
    {"Action_mxA.ogg", 160, 16, 57, S::Minor, "1676", I::Square, I::Square, I::None, I::Pluck, B::Pulse, A::None, 0.8f, 0.85f, 601},
    {"Action_mxB.ogg", 168, 16, 55, S::Blues, "1444", I::Brass, I::Square, I::None, I::Square, B::Pulse, A::None, 0.8f, 0.85f, 602},
    // Endings and credits.
    {"Credits.ogg", 108, 16, 60, S::Major, "1564", I::Piano, I::Triangle, I::Strings, I::Bells, B::Halftime, A::None, 0.55f, 0.8f, 701},
    {"Credits_2.ogg", 116, 16, 62, S::Major, "1451", I::Brass, I::Pluck, I::Strings, I::None, B::Rock, A::None, 0.6f, 0.8f, 702},
    {"Credits_2b.ogg", 116, 16, 62, S::Major, "1451", I::Flute, I::Pluck, I::Strings, I::Marimba, B::Halftime, A::None, 0.5f, 0.8f, 703},
    // Shops.
    {"Shop_brothel.ogg", 96, 8, 58, S::Blues, "1414", I::Piano, I::Pluck, I::None, I::None, B::Shuffle, A::None, 0.55f, 0.75f, 801},
    {"Shop_gameshow.ogg", 138, 16, 60, S::Major, "1625", I::Square, I::Triangle, I::None, I::Marimba, B::Disco, A::None, 0.7f, 0.8f, 802},
    {"Shop_radio_1.ogg", 124, 12, 62, S::Major, "1456", I::Piano, I::Pluck, I::Strings, I::None, B::Shuffle, A::None, 0.6f, 0.65f, 803},
    {"Shop_radio_2.ogg", 100, 8, 57, S::Dorian, "1414", I::Flute, I::Pluck, I::Organ, I::None, B::Shuffle, A::None, 0.5f, 0.65f, 804},
    {"Shop_radio_3.ogg", 132, 16, 64, S::MinorPentatonic, "1443", I::Square, I::Square, I::None, I::Pluck, B::Disco, A::None, 0.65f, 0.65f, 805},
    {"Shop_radio_4.ogg", 88, 8, 55, S::Major, "1251", I::Bells, I::Triangle, I::Strings, I::Piano, B::Halftime, A::None, 0.5f, 0.65f, 806},
    {"Shop_slave.ogg", 72, 8, 52, S::HarmonicMinor, "1515", I::Flute, I::Triangle, I::Strings, I::None, B::None, A::Hum, 0.35f, 0.7f, 807},
    // Screens.
    {"Lobby.ogg", 100, 12, 60, S::Major, "1465", I::Pluck, I::Triangle, I::Strings, I::None, B::Halftime, A::None, 0.5f, 0.75f, 901},
    {"Menu.ogg", 92, 8, 57, S::Dorian, "1747", I::Piano, I::Triangle, I::Strings, I::Bells, B::None, A::None, 0.45f, 0.75f, 902},
    {"Title.ogg", 96, 12, 57, S::Minor, "1673", I::Brass, I::Triangle, I::Strings, I::Bells, B::March, A::Wind, 0.5f, 0.8f, 903},
    {"title.ogg", 96, 12, 57, S::Minor, "1673", I::Brass, I::Triangle, I::Strings, I::Bells, B::March, A::Wind, 0.5f, 0.8f, 903},
    {"Title_stripped.ogg", 96, 12, 57, S::Minor, "1673", I::None, I::Triangle, I::Strings, I::None, B::None, A::Wind, 0.5f, 0.75f, 903},
    {"adventure.ogg", 124, 16, 59, S::Dorian, "1474", I::Brass, I::Pluck, I::Strings, I::Pluck, B::Rock, A::None, 0.6f, 0.8f, 904},
    {"olmec_intro.ogg", 70, 8, 45, S::PhrygianDominant, "1211", I::Brass, I::Organ, I::Strings, I::None, B::March, A::Fire, 0.35f, 0.85f, 905},
    {"ultraegg.ogg", 144, 16, 62, S::Major, "1564", I::Square, I::Square, I::None, I::Square, B::Disco, A::None, 0.8f, 0.8f, 906},
    // Ambiences: no beat, sparse tones over a texture.
    {"amb_desert.ogg", 60, 6, 50, S::PhrygianDominant, "1111", I::Flute, I::None, I::Strings, I::None, B::None, A::Wind, 0.15f, 0.6f, 1001},
    {"amb_mines.ogg", 60, 6, 45, S::Minor, "1111", I::None, I::None, I::Strings, I::None, B::None, A::Drips, 0.1f, 0.6f, 1002},
    {"endamb_in.ogg", 60, 6, 52, S::Lydian, "1515", I::Bells, I::None, I::Strings, I::None, B::None, A::Hum, 0.15f, 0.6f, 1003},
    {"endamb_out.ogg", 60, 6, 55, S::Major, "1414", I::Flute, I::None, I::Strings, I::None, B::None, A::Wind, 0.15f, 0.6f, 1004},
    {"yamaamb.ogg", 60, 6, 40, S::HarmonicMinor, "1121", I::None, I::Organ, I::Strings, I::None, B::None, A::Fire, 0.1f, 0.7f, 1005},
};
// clang-format on

// The deathmatch layers: one style, so tempo, chords and length agree; slot 3
// plays the drums in step with the melody in slot 0.
TrackStyle DeathmatchStyle(const char* name, bool drums) {
    // Values are matched to TrackStyle by position, in the column order listed above kTracks, so a
    // field inserted in the middle of the struct would shift all that follow. Sixteen bars at 140
    // bpm last 16 * 4 * 60 / 140, about 27.4 seconds, in both layers.
    TrackStyle s{name,    140,      16,       57,      S::Blues, "1444", I::Square, I::Square,
                 I::None, I::Pluck, B::Pulse, A::None, 0.7f,     0.8f,   1101};
    // With this flag RenderTrack leaves each bar right after the drums and skips the ambience, so
    // the lead, bass and arp named above stay silent in that layer.
    s.drumsOnly = drums;
    // The two flags must stay opposites. With both set a track would be silent, and with both
    // clear each file would hold the full mix, doubling every part when the layers play together.
    s.noDrums = !drums;
    // Both layers keep the same volume and seed, but RenderTrack scales each one to its own peak.
    // Their balance against each other therefore comes from the volume field, not from a shared
    // mix.
    return s;
}

}  // namespace

// Builds the list afresh on each call and returns it by value, so a caller may reorder or edit its
// copy without touching the table. Table rows come first, in order, then the two deathmatch
// layers.
std::vector<TrackStyle> MusicTracks() {
    std::vector<TrackStyle> all = kTracks;
    all.push_back(DeathmatchStyle("Deathmatch_melody.ogg", false));
    all.push_back(DeathmatchStyle("Deathmatch_drums.ogg", true));
    return all;
}

// Renders and encodes all tracks on a small pool of threads that draw from one shared list. A
// failed track does not stop the rest: the others are still processed, and false comes back only
// after all workers have ended. On success, error keeps whatever the caller had in it.
bool WriteMusic(const Options& options, std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    // The list is complete before the threads start and is const from then on, so the workers can
    // read it together without a lock.
    const std::vector<TrackStyle> tracks = MusicTracks();
    // One slot per track, sized up front. Each worker writes only to the slot of the track it
    // holds, so no mutex is needed, but the vector must not grow while threads run because they
    // hold references into it.
    std::vector<std::string> errors(tracks.size());
    // Shared ticket counter: the atomic increment gives each index to exactly one worker. It runs
    // past the end by one per thread, so 56 tracks on 8 threads leave it at 64.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown, and the outer max then still
    // gives one worker. Four cores give 4 threads and 32 give 8; the cap also limits how many full
    // renders sit in memory at once.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // The lambda captures by reference, so tracks, errors, next and options must outlive the
    // threads. The joins below guarantee that.
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // Workers take the next index when they finish one, instead of a fixed share, so a
            // thread that gets short ambiences goes on to help with the longer tracks.
            for (size_t i = next++; i < tracks.size(); i = next++) {
                // The samples are interleaved stereo floats. Randomness comes from seeds in the
                // style, so the order in which workers pick tracks has no part in it.
                const std::vector<float> pcm = RenderTrack(tracks[i]);
                // The hash ties the encoder's number to the file name, not to a counter or clock
                // that would vary with thread timing. Failure is read from errors[i] afterwards,
                // where an empty string counts as success.
                EncodeOggVorbis(pcm, kSynthRate, kQuality, HashName(tracks[i].name),
                                options.outDir + "/Music/" + tracks[i].name, errors[i]);
            }
        });
    // Joining has to come before errors is read, since it makes the workers' writes visible here.
    // Destroying a thread that is still joinable would also end the program.
    for (std::thread& w : workers) w.join();
    // The scan follows list order, not time: if tracks 3 and 10 both fail, track 3 is reported
    // even when 10 failed first.
    for (const std::string& e : errors)
        if (!e.empty()) {
            // Only this first message reaches the caller, and files already written by other
            // tracks are left in place.
            error = e;
            return false;
        }
    // Wall time for the whole pool, not the sum over threads. The steady clock is not moved by
    // changes to the system time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("datagen: %zu music loops in %.2f s\n", tracks.size(), seconds);
    return true;
}

}  // namespace datagen
