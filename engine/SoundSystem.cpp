/*
 * Plays the game's sound effects and music through one platform audio device. The constructor
 * picks the device, then loads the sound bank and the reverb presets; a damaged data file ends the
 * program. Effects start at once in PlaySound, while music is only opened by PlayMusic and begins
 * in a later Update, when its stream is ready. Update is meant to run once per step: it ages
 * voices, moves filters and fades, and writes the music slots' levels to their channels. Most
 * music calls therefore just set a slot's flags and level and leave the audible change to Update.
 */
#include "engine/SoundSystem.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/Files.h"
#include "engine/GameStates.h"
#include "engine/Random.h"
#include "platform/Platform.h"
#include "platform/audio/NullAudioSink.h"
#include "platform/audio/SoftwareMixer.h"

namespace {

constexpr int32_t kErrorFileNotFound = -18;  // what PlayMusic returns for a stream it cannot open
constexpr int32_t kErrorInvalidParam = -37;
// The rate that the wobble scales down: at its cap of 0.4 the music runs at 26460 Hz.
constexpr float kMusicRate = 44100.0f;
constexpr int kVoiceMaxAge = 4;  // steps a voice still takes merged repeats
// Taken off a voice per update, so one at full volume is silent after about 40 updates.
constexpr float kDuckStep = 0.025f;
constexpr float kSyncToleranceMs = 100.0f;
constexpr const char* kBankFile = "Data/Sounds/allsounds.wad";
constexpr const char* kIndexFile = "Data/Sounds/allsounds.wad.wix";
constexpr const char* kListFile = "Data/Sounds/soundlist.dat";
constexpr const char* kReverbFile = "Data/Sounds/reverbsettings.dat";
constexpr const char* kMusicFolder = "Data/Music/";

// The reverb of a room, used before an area chooses its own and outside play.
constexpr ReverbPreset kRoomPreset{-1000, -450,   0,       0.45f,  0.85f,  -1100, 0.004f,
                                   -300,  0.012f, 5000.0f, 250.0f, 100.0f, 100.0f};

bool IsPlayState(int32_t state) {
    return state == STATE_PLAYING || state == STATE_TUTORIAL || state == STATE_LOBBY ||
           state == STATE_DEATHMATCH;
}

// A whitespace-separated token reader over a whole text file.
class TokenReader {
public:
    explicit TokenReader(const std::vector<uint8_t>& bytes) : text(bytes.begin(), bytes.end()), in(text) {}
    bool Next(std::string& token) { return static_cast<bool>(in >> token); }

private:
    // Has to stay declared before the stream, because members are initialised in this order and
    // the stream is built from this string.
    std::string text;
    std::istringstream in;
};

// The whole token must be a decimal number: "12x" fails because parsing stops at the x, and a
// value too large for long long fails through errno. The empty token is refused first, since
// strtoll would report it as a plain 0.
bool ParseInt(const std::string& token, long long& out) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(token.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// The finite test is needed because strtof accepts "inf" and "nan" as numbers.
bool ParseFloat(const std::string& token, float& out) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(token.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// The loaders go on to use their values straight after a failed check would have ended here, so
// this must not return.
[[noreturn]] void Damaged(const std::string& what, const std::string& path, const std::string& detail) {
    const std::string message = "Damaged " + what + " " + path + ": " + detail;
    FatalError(message.c_str());
}

// strncpy writes no terminator when the source fills the space, hence the explicit one. A longer
// source is cut to size - 1 characters.
void CopyName(char* dest, size_t size, const char* source) {
    std::strncpy(dest, source, size - 1);
    dest[size - 1] = '\0';
}

}  // namespace

// InitAudio comes before the first use of system, and musicVolume is set before the slots copy it
// as their level. The two loaders come last because they create sounds and set the reverb on that
// device.
SoundSystem::SoundSystem(platform::Audio* audio, const std::string& root) : root(root) {
    sfxMuffle = 0.0f;
    currentMusicSlot = 0;
    sparedChannel = -1;
    InitAudio(audio);
    wobble = 0.0f;
    sfxVolume = 1.0f;
    musicVolume = kDefaultMusicVolume;
    nextSoundVolumeScale = 1.0f;
    wobbleActive = 0;
    musicChorus = musicLowpass = false;
    ambientVoice = {};
    system->SetGroupLowpass(platform::ChannelGroup::Sounds, 22000.0f, true);
    sfxLowpass = true;
    for (MusicSlot& slot : musicSlots) {
        slot = MusicSlot{};
        slot.level = musicVolume;
    }
    soundCount = 0;
    musicCutoff = 0.0f;
    stepCounter = 0;
    LoadSoundBank();
    LoadReverbPresets();
}

// The destructor body runs before the members are destroyed, so a device owned through ownAudio
// still exists while Shutdown releases sounds on it.
SoundSystem::~SoundSystem() {
    Shutdown();
}

// The caller's device wins, then that of the installed platform, then a silent mixer owned by this
// object. After this call system is set in each case.
void SoundSystem::InitAudio(platform::Audio* audio) {
    if (!audio && platform::IsInstalled()) audio = &platform::Current().GetAudio();
    if (!audio) {
        // No backend at all (a tool, a test): a silent mixer, so everything still runs.
        ownSink = std::make_unique<platform::NullAudioSink>();
        ownAudio = std::make_unique<platform::SoftwareMixer>(*ownSink);
        audio = ownAudio.get();
    }
    system = audio;
}

// The list gives a name and three numbers per sound, and the index gives a name, offset and length
// after two header values. The two files are paired by position, so they must keep the same order;
// the name from the list is the one stored.
void SoundSystem::LoadSoundBank() {
    std::vector<uint8_t> bank, list, index;
    const std::string bankPath = root + kBankFile, listPath = root + kListFile, indexPath = root + kIndexFile;
    if (LoadFile(bankPath, bank) < 0) FatalError("Error opening sound data.");
    if (LoadFile(listPath, list) < 0) FatalError("Error opening sound list.");
    if (LoadFile(indexPath, index) < 0) FatalError("Error opening sound info.");
    TokenReader listIn(list), indexIn(index);
    std::string token;
    for (int i = 0; i < 2; ++i)
        if (!indexIn.Next(token)) Damaged("sound index", indexPath, "the two header values are missing");

    std::string name;
    while (listIn.Next(name)) {
        const std::string entry = "entry " + std::to_string(soundCount + 1);
        if (soundCount >= kMaxSounds)
            Damaged("sound list", listPath, "more than " + std::to_string(kMaxSounds) + " sounds");
        if (name.size() >= kSoundNameSize)
            Damaged("sound list", listPath, entry + " has a name longer than 31 characters");
        std::string indexName, offsetToken, lengthToken;
        if (!indexIn.Next(indexName) || !indexIn.Next(offsetToken) || !indexIn.Next(lengthToken))
            Damaged("sound index", indexPath, "it ends before the sound list (" + entry + ", " + name + ")");
        long long offset = 0, length = 0;
        if (!ParseInt(offsetToken, offset) || !ParseInt(lengthToken, length) || offset < 0 || length <= 0)
            Damaged("sound index", indexPath, entry + " has no valid offset and length");
        // The offset is tested first so that the subtraction cannot wrap below zero. In a bank of
        // 1000 bytes, offset 900 with length 100 passes and length 101 is refused.
        if (static_cast<unsigned long long>(offset) > bank.size() ||
            static_cast<unsigned long long>(length) > bank.size() - static_cast<size_t>(offset))
            Damaged(
                "sound bank", bankPath,
                entry + " (" + name + ") lies past the end of the " + std::to_string(bank.size()) + " bytes");
        std::string numbers[3];
        long long values[3] = {0, 0, 0};
        // The limit of 100000 also protects later arithmetic: PlaySound computes 8000 * p + 1 from
        // the third number, at most 800000001, which fits 32 bits.
        for (int k = 0; k < 3; ++k)
            if (!listIn.Next(numbers[k]) || !ParseInt(numbers[k], values[k]) || values[k] < -100000 ||
                values[k] > 100000)
                Damaged("sound list", listPath, entry + " (" + name + ") lacks its three numbers");

        // The bank is a local buffer, freed when this function returns, so a sound must not depend
        // on these bytes after that.
        const platform::SoundId sound =
            system->CreateSound(bank.data() + offset, static_cast<size_t>(length));
        if (!sound) Damaged("sound bank", bankPath, entry + " (" + name + ") is not a readable sound");
        auto record = std::make_unique<SoundRecord>();
        record->sound = sound;
        CopyName(record->name, sizeof record->name, name.c_str());
        // The list has the direct level before the room level, the reverse of the field order in
        // SoundRecord.
        record->reverbDirect = static_cast<int32_t>(values[0]);
        record->reverbRoom = static_cast<int32_t>(values[1]);
        record->pitchVariation = static_cast<int32_t>(values[2]);
        sounds[soundCount++] = std::move(record);
    }
    // A leftover entry means the two files do not match, and pairing by position would then be
    // unreliable.
    if (indexIn.Next(token)) Damaged("sound index", indexPath, "it has more entries than the sound list");
}

void SoundSystem::LoadReverbPresets() {
    std::vector<uint8_t> bytes;
    const std::string path = root + kReverbFile;
    if (LoadFile(path, bytes) < 0) FatalError("Error loading reverb settings.");
    TokenReader in(bytes);
    for (int p = 0; p < kReverbPresetCount; ++p) {
        std::string t[14];
        for (std::string& token : t)
            if (!in.Next(token))
                Damaged("reverb settings", path,
                        "preset " + std::to_string(p) + " is incomplete (eight are needed)");
        long long ints[4];
        float floats[9];
        // Token 0 of each preset is passed over. Tokens 1, 2, 3 and 6 are whole numbers, the other
        // nine are read as floats, and the order of both lists decides which field each value
        // reaches below.
        const int intAt[4] = {1, 2, 3, 6};
        const int floatAt[9] = {4, 5, 7, 8, 9, 10, 11, 12, 13};
        bool ok = true;
        // After the first failure nothing more is parsed. The unfilled array entries are not read,
        // because Damaged ends the load.
        for (int k = 0; k < 4; ++k)
            ok = ok && ParseInt(t[intAt[k]], ints[k]) && ints[k] >= -100000 && ints[k] <= 100000;
        for (int k = 0; k < 9; ++k) ok = ok && ParseFloat(t[floatAt[k]], floats[k]);
        if (!ok)
            Damaged("reverb settings", path,
                    "preset " + std::to_string(p) + " has a value that is not a number");
        ReverbPreset& r = reverbPresets[p];
        r.room = static_cast<int32_t>(ints[0]);
        r.roomHF = static_cast<int32_t>(ints[1]);
        r.roomLF = static_cast<int32_t>(ints[2]);
        r.decayTime = floats[0];
        r.decayHFRatio = floats[1];
        r.reflections = static_cast<int32_t>(ints[3]);
        r.reflectionsDelay = floats[2];
        // This level is parsed as a float and cut toward zero, so -350.7 becomes -350.
        r.reverb = static_cast<int32_t>(floats[3]);
        r.reverbDelay = floats[4];
        r.hfReference = floats[5];
        r.lfReference = floats[6];
        r.diffusion = floats[7];
        r.density = floats[8];
    }
    system->SetReverb(kRoomPreset);
    // -1 stands for kRoomPreset, which was just set, so UpdateReverb has nothing to do until a
    // numbered preset is wanted.
    currentReverb = -1;
}

// A linear, case-sensitive search. The record belongs to the sounds table and the pointer holds
// until Shutdown.
SoundRecord* SoundSystem::FindSound(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < soundCount; ++i)
        if (std::strcmp(sounds[i]->name, name) == 0) return sounds[i].get();
    return nullptr;
}

// Returns an empty channel when nothing is played: out of range, closed screen, unknown name or no
// free voice. A merged repeat returns the channel of the voice that is already playing.
platform::Channel SoundSystem::PlaySound(const char* name, float x, float y, bool force) {
    if (!name) return {};
    const SoundContext c = readContext();
    const bool atListener = x == c.cameraX && y == c.cameraY;
    // 1. A closed screen lets only the listener's own sounds through.
    if (c.irisRadius <= 100.0f && !atListener) return {};
    // 2. Chebyshev distance in tiles.
    const float d = std::max(std::fabs(x - c.cameraX), std::fabs(y - c.cameraY));
    if (d > kHearingRange) return {};
    // 3. Variants, one draw each.
    if (std::strcmp(name, "worm_contact.wav") == 0) {
        // The draw comes after the range test, so a sound nobody hears does not advance the shared
        // random sequence. The variant names match neither comparison, so the nested call makes no
        // second choice.
        const uint32_t r = NextRandom() % 3;
        if (r == 1) return PlaySound("worm_contact2.wav", x, y, false);
        if (r == 2) return PlaySound("worm_contact3.wav", x, y, false);
    } else if (std::strcmp(name, "boulderhit.wav") == 0) {
        static const char* const kBoulderHits[4] = {nullptr, "boulderhit2.wav", "boulderhit3.wav",
                                                    "boulderhit4.wav"};
        // 0 keeps boulderhit.wav itself, so the four sounds are equally likely.
        const uint32_t r = NextRandom() & 3;
        if (r != 0) return PlaySound(kBoulderHits[r], x, y, false);
    }
    // 4.
    SoundRecord* record = FindSound(name);
    if (!record) return {};
    // 5. Volume and pan of the point.
    float volume = sfxVolume, pan = 0.0f;
    if (d != 0.0f) {
        // Volume falls with distance and reaches zero at two thirds of the hearing range; at one
        // third it is half of sfxVolume. Pan is fully to one side at 10 tiles, and 4 tiles to the
        // right give 0.4.
        volume = std::clamp((kHearingRange - 1.5f * d) / kHearingRange, 0.0f, 1.0f) * sfxVolume;
        pan = std::clamp((x - c.cameraX) * 0.1f, -1.0f, 1.0f);
    }
    // 6. Repeats within a few steps become one louder voice between the sources.
    platform::Audio& a = *system;
    // Update drops the channel from the record once its age has reached the limit, so later
    // repeats get a voice of their own. With force set, a new voice starts even within those
    // steps.
    if (!force && record->channel && a.IsPlaying(record->channel) && record->age <= kVoiceMaxAge) {
        const float n = static_cast<float>(record->mergeCount);
        const float P = a.GetPan(record->channel), V = a.GetVolume(record->channel);
        // The running voice counts for the n + 1 sounds already in it, each side weighted by its
        // volume. With n = 0, a voice at volume 1 and pan 0.4 joined by one at volume 1 and pan 0
        // moves to (0.4 + 0) / 2 = 0.2.
        a.SetPan(record->channel, ((n + 1.0f) * V * P + volume * pan) / (n + 2.0f));
        a.SetVolume(record->channel, std::min(1.0f, V + volume));
        record->mergeCount += 1;
        return record->channel;
    }
    // 7. A new voice.
    const platform::Channel channel = a.Play(record->sound, true);
    if (!channel) return {};
    record->channel = channel;
    record->age = 0;
    record->mergeCount = 0;
    // The ducking in Update skips this voice index, so the fade-out sound keeps its volume while
    // the others sink.
    if (std::strcmp(name, "fadeout.wav") == 0) sparedChannel = channel.Index();
    // The scale set by SetNextSoundVolumeScale is used up by the first new voice away from the
    // listener. Sounds at the listener and merged repeats leave it waiting.
    if (d > 0.0f) {
        volume *= nextSoundVolumeScale;
        nextSoundVolumeScale = 1.0f;
    }
    a.SetVolume(channel, volume);
    a.SetPan(channel, pan);
    if (!atListener && record->pitchVariation > 0) {
        a.SetGroup(channel, platform::ChannelGroup::Sounds);
        const int64_t p = record->pitchVariation;
        // The remainder lies in 0..8000 * p, and taking off 4000 * p centres it: p = 1 gives a
        // shift from -4000 to +4000 Hz.
        const int64_t shift =
            static_cast<int64_t>(NextRandom() % static_cast<uint32_t>(8000 * p + 1)) - 4000 * p;
        a.SetFrequency(channel, a.GetFrequency(channel) + static_cast<float>(shift));
    }
    if (!a.SetReverbLevels(channel, record->reverbDirect, record->reverbRoom)) {
        // Never leave a paused voice behind that nobody will start or stop.
        a.Stop(channel);
        // Forgetting the stopped voice keeps later repeats from merging into it.
        record->channel = {};
        return {};
    }
    a.SetPaused(channel, false);
    return channel;
}

// Passing the camera's exact coordinates makes PlaySound treat the sound as the listener's own: it
// gets through a closed screen, plays centred at sfxVolume and is not detuned.
platform::Channel SoundSystem::PlaySoundAtListener(const char* name) {
    const SoundContext c = readContext();
    return PlaySound(name, c.cameraX, c.cameraY, false);
}

void SoundSystem::SetNextSoundVolumeScale(float v) {
    // 0.15 gives 0.75; anything up to 0.1 gives the floor of 0.5, and 0.2 or more gives full
    // volume.
    nextSoundVolumeScale = std::clamp(5.0f * v, 0.5f, 1.0f);
}

// The channel is stopped before the stream it plays is released. Name, level and flags are left to
// the caller; PlayMusic relies on this, having already stored the new name.
void SoundSystem::StopSlot(MusicSlot& slot) {
    system->Stop(slot.channel);
    slot.channel = {};
    if (slot.stream) system->ReleaseSound(slot.stream);
    slot.stream = 0;
}

// Opens the stream and marks the slot as pending; StartPendingMusic starts it once it is ready.
// Returns 0 on success, also when the slot is already playing that track, which then carries on
// undisturbed.
int32_t SoundSystem::PlayMusic(int slotIndex, const char* name, bool fadeIn, bool loop, bool startPaused) {
    if (slotIndex < 0 || slotIndex >= kMusicSlotCount || !name) return kErrorInvalidParam;
    MusicSlot& slot = musicSlots[slotIndex];
    if (system->IsPlaying(slot.channel) && std::strcmp(slot.name, name) == 0) return 0;
    currentMusicSlot = slotIndex;
    CopyName(slot.name, sizeof slot.name, name);
    if (fadeIn) {
        slot.level = 0.0f;
        slot.fadingIn = 1;
    } else {
        slot.level = musicVolume;
    }
    slot.fadingOut = 0;
    StopSlot(slot);
    slot.pendingStart = 0;
    // An empty name only stops the slot; a name too long for the slot opens nothing.
    if (name[0] == '\0') return 0;
    if (std::strlen(name) >= kMusicNameSize) return kErrorFileNotFound;
    slot.stream = system->OpenStream(root + kMusicFolder + name, loop);
    if (!slot.stream) return kErrorFileNotFound;
    slot.pendingStart = 1;
    slot.startPaused = startPaused ? 1 : 0;
    return 0;
}

// Runs in each Update and polls the streams being opened. One still opening stays pending for the
// next call.
void SoundSystem::StartPendingMusic() {
    for (int i = 0; i < kMusicSlotCount; ++i) {
        MusicSlot& slot = musicSlots[i];
        if (!slot.pendingStart) continue;
        const platform::StreamState state = system->GetOpenState(slot.stream);
        if (state == platform::StreamState::Failed || state == platform::StreamState::None) {
            // A stream that failed to open is released and no longer pending, so it is not polled
            // again.
            slot.pendingStart = 0;
            StopSlot(slot);
            continue;
        }
        if (state != platform::StreamState::Ready) continue;
        slot.pendingStart = 0;
        slot.channel = system->Play(slot.stream, true);
        // A room level of -10000 millibels is -100 dB, which in effect keeps the area's reverb off
        // the music.
        system->SetReverbLevels(slot.channel, 0, -10000);
        system->SetGroup(slot.channel, platform::ChannelGroup::Music);
        // Starting slot 0 resets the chorus, filter and wobble, so new music does not inherit
        // them. The two flags then allow Update to drive these effects; until then it leaves them
        // alone.
        if (i == 0) {
            system->SetMusicChorus(1.0f, 0.0f, 0.0f, 0.0f, true);
            system->SetGroupLowpass(platform::ChannelGroup::Music, 0.0f, true);
            musicChorus = musicLowpass = true;
            musicCutoff = 0.0f;
            wobble = 0.0f;
            wobbleActive = 0;
        }
        system->SetVolume(slot.channel, slot.level);
        // A slot started paused stays silent until a fade-in or CrossfadeToMusicSlot2 unpauses it.
        if (!slot.startPaused) system->SetPaused(slot.channel, false);
    }
}

// Only sets flags: Update raises the level from where it stands, so a slot caught halfway through
// a fade-out turns round without a jump.
void SoundSystem::FadeInMusicSlot(int slot) {
    if (slot < 0 || slot >= kMusicSlotCount) return;
    musicSlots[slot].fadingIn = 1;
    musicSlots[slot].fadingOut = 0;
    musicSlots[slot].releaseWhenSilent = 0;
    currentMusicSlot = slot;
}

void SoundSystem::CrossfadeToMusicSlot2() {
    MusicSlot& action = musicSlots[2];
    system->SetPaused(action.channel, false);
    action.level = 0.0f;
    action.fadingIn = 1;
    action.fadingOut = 0;
    action.releaseWhenSilent = 0;
    currentMusicSlot = 2;
    for (int i = 0; i < 2; ++i) {
        musicSlots[i].fadingIn = 0;
        musicSlots[i].fadingOut = 1;
        // Without the release flag, slots 0 and 1 are paused when silent instead of being closed,
        // so FadeInMusicSlot can bring them back.
        musicSlots[i].releaseWhenSilent = 0;
    }
    SetGameShopkeeperMusicOn();
}

// Slots 2 and 1 are chosen only when both current and playing; otherwise slot 0 takes the level.
// Update moves an unpaused slot without a fade back to musicVolume, except slot 0 while slot 3
// plays.
void SoundSystem::SetCurrentMusicLevel(float level) {
    if (system->IsPlaying(musicSlots[2].channel) && currentMusicSlot == 2)
        musicSlots[2].level = level;
    else if (system->IsPlaying(musicSlots[1].channel) && currentMusicSlot == 1)
        musicSlots[1].level = level;
    else
        musicSlots[0].level = level;
}

void SoundSystem::FadeOutAllMusic() {
    for (MusicSlot& slot : musicSlots) {
        slot.fadingIn = 0;
        slot.fadingOut = 1;
        slot.releaseWhenSilent = 1;
        // Clearing the name at once lets PlayMusic start the same track afresh during the fade,
        // instead of finding it already playing and returning.
        slot.name[0] = '\0';
    }
}

// Silences the channels at once but leaves the streams open; a later StopSlot, from PlayMusic or
// Shutdown for example, releases them.
void SoundSystem::StopAllMusic() {
    for (MusicSlot& slot : musicSlots) {
        system->Stop(slot.channel);
        slot.name[0] = '\0';
    }
}

// An index outside the table selects kRoomPreset. The number asked for is what is remembered,
// since UpdateReverb compares against it.
void SoundSystem::ApplyReverb(int preset) {
    system->SetReverb(preset >= 0 && preset < kReverbPresetCount ? reverbPresets[preset] : kRoomPreset);
    currentReverb = preset;
}

// The order of the tests decides. Levels up to 4 get preset 0 whatever their flags, then the
// special areas go before the number ranges: level 10 gets preset 2, but with mothership set it
// gets 7. A level above 20 without a flag gets the room preset.
void SoundSystem::UpdateReverb() {
    const SoundContext c = readContext();
    int preset = -1;
    if (c.state == STATE_LOBBY)
        preset = 1;
    else if (c.levelNumber <= 4)
        preset = 0;
    else if (c.wormLevel)
        preset = 6;
    else if (c.mothership)
        preset = 7;
    else if (c.cityOfGold)
        preset = 5;
    else if (c.levelNumber <= 8)
        preset = 1;
    else if (c.levelNumber <= 12)
        preset = 2;
    else if (c.levelNumber <= 16)
        preset = 3;
    else if (c.levelNumber <= 20)
        preset = 4;
    // Outside these five states the level number does not count and the room preset applies.
    if (c.state != STATE_TUNNEL && c.state != STATE_LOBBY && c.state != STATE_TUTORIAL &&
        c.state != STATE_DEATHMATCH && c.state != STATE_PLAYING)
        preset = -1;
    if (preset != currentReverb) ApplyReverb(preset);
}

// Slot 3 is not touched here; Update keeps it near slot 0 by moving its position instead.
void SoundSystem::SetMusicFrequencies(float hz) {
    for (int i = 0; i < 3; ++i)
        if (musicSlots[i].stream) system->SetFrequency(musicSlots[i].channel, hz);
}

// The order matters in places: the ducking must come before the music levels are written, and
// pending music is started before the fades so that a new slot joins them in the same step.
void SoundSystem::Update() {
    const SoundContext c = readContext();
    platform::Audio& a = *system;

    // 1. Filters by state.
    if (c.state == STATE_PAUSED) {
        // The cutoff climbs by 100 per update and reaches 800 after eight. Back in play, the
        // branch below takes it down again at the same pace.
        if (musicCutoff < 800.0f) musicCutoff = std::min(musicCutoff + 100.0f, 800.0f);
        if (musicLowpass) a.SetGroupLowpass(platform::ChannelGroup::Music, musicCutoff, false);
        a.SetGroupLowpass(platform::ChannelGroup::Sounds, 22000.0f, true);
    } else if (IsPlayState(c.state)) {
        // Slides from 22000 Hz without muffling to 2500 Hz at 1; a muffle of 0.5 gives 11000 +
        // 1250 = 12250 Hz. The muffle wears off by 0.01 per update, so 1 lasts about 100 updates.
        const float cutoff = (1.0f - std::min(sfxMuffle, 1.0f)) * 22000.0f + sfxMuffle * 2500.0f;
        if (musicCutoff > 0.0f) {
            musicCutoff = std::max(musicCutoff - 100.0f, 0.0f);
            if (musicLowpass) a.SetGroupLowpass(platform::ChannelGroup::Music, musicCutoff, false);
        } else if (musicLowpass) {
            a.SetGroupLowpass(platform::ChannelGroup::Music, 0.0f, true);
        }
        a.SetGroupLowpass(platform::ChannelGroup::Sounds, cutoff, !(sfxMuffle > 0.0f));
        sfxMuffle -= 0.01f;
        if (!(sfxMuffle > 0.0f)) sfxMuffle = 0.0f;
    }

    // 2. Leaving for the main menu ends the angry shopkeepers' music.
    if (c.state == STATE_MAINMENU && a.IsPlaying(musicSlots[2].channel)) {
        musicSlots[2].fadingOut = 1;
        musicSlots[2].fadingIn = 0;
    }

    // 3. Voice ageing.
    for (int i = 0; i < soundCount; ++i) {
        SoundRecord* r = sounds[i].get();
        if (!r->channel) continue;
        if (!a.IsPlaying(r->channel) || r->age >= kVoiceMaxAge)
            r->channel = {};
        else
            r->age += 1;
    }

    // 4.
    UpdateReverb();

    // 5. Ducking while the screen goes to a new level.
    if (c.state == STATE_LOADING || (c.state == STATE_LEVEL_FADE_OUT && c.subState != SUB_TO_GAMEOVER)) {
        if (sfxMuffle > 0.0f) sfxMuffle = std::max(sfxMuffle - 0.05f, 0.0f);
        // This goes over the device's voices, not the sound records, so sounds whose record has
        // forgotten them sink too. Music channels get their slot's level written back further
        // down.
        for (int i = 0; i < platform::kVoiceCount; ++i) {
            if (i == sparedChannel) continue;
            const platform::Channel ch = a.ChannelAt(i);
            const float v = a.GetVolume(ch);
            if (ch && v > 0.0f) a.SetVolume(ch, v - kDuckStep);
        }
    }

    // 6. The ghost's wobble.
    if (wobbleActive) {
        // Capped before use, so the mix stays in range: at 0.4 the wet parts are 2.5 * 0.4 = 1 and
        // the dry part is 0. Growing by 0.00025 per update, it takes about 1600 updates to get
        // there.
        wobble = std::min(wobble, 0.4f);
        if (musicChorus)
            a.SetMusicChorus(1.0f - 2.5f * wobble, 2.5f * wobble, 2.5f * wobble, 2.5f * wobble, false);
        SetMusicFrequencies(kMusicRate * (1.0f - wobble));
        wobble += 0.00025f;
    } else if (stepCounter == 0) {
        // The normal sound is restored only when the counter comes round, so after a wobble ends
        // it can take up to 30 updates.
        if (musicChorus) a.SetMusicChorus(1.0f, 0.0f, 0.0f, 0.0f, true);
        SetMusicFrequencies(kMusicRate);
    }
    stepCounter = (stepCounter + 1) % 30;

    // 7. One step of audio.
    a.Update();

    // 8.
    StartPendingMusic();

    // 9. Music fades.
    const bool slot3Plays = a.IsPlaying(musicSlots[3].channel);
    for (int i = 0; i < kMusicSlotCount; ++i) {
        MusicSlot& slot = musicSlots[i];
        if (slot.fadingIn) {
            if (slot.level < musicVolume) {
                // Fading in is two and a half times as fast as fading out. With musicVolume at
                // 0.76 the steps are 0.025 up and 0.01 down, about 31 updates against 76. The
                // added 0.24 keeps a fade moving even at a very low volume setting.
                slot.level += (musicVolume + 0.24f) * 0.025f;
                a.SetPaused(slot.channel, false);
            }
            if (slot.level >= musicVolume) {
                slot.level = musicVolume;
                slot.fadingIn = 0;
            }
        } else if (slot.fadingOut) {
            slot.level -= (musicVolume + 0.24f) * 0.01f;
            if (slot.level <= 0.0f) {
                slot.level = 0.0f;
                slot.fadingOut = 0;
                if (slot.releaseWhenSilent) {
                    StopSlot(slot);
                    slot.name[0] = '\0';
                    slot.releaseWhenSilent = 0;
                } else if (!(i == 0 && slot3Plays)) {
                    // A paused slot keeps its place for a later fade-in. Slot 0 must run on
                    // silently while slot 3 plays, because the layer takes its position from it.
                    a.SetPaused(slot.channel, true);
                }
            }
        } else if (slot.channel && !a.GetPaused(slot.channel) && !(i == 0 && slot3Plays)) {
            // A steady slot follows musicVolume, so a changed setting is heard at the next update.
            slot.level = musicVolume;
        }
        a.SetVolume(slot.channel, slot.level);
    }

    // 10. The layer kept in step with slot 0 (the deathmatch drums).
    MusicSlot& layer = musicSlots[3];
    // Overrides the level the loop has just written for this slot, except during a fade-out.
    if (!layer.fadingOut) a.SetVolume(layer.channel, musicVolume);
    if (a.IsPlaying(layer.channel)) {
        const uint32_t main = a.GetPositionMs(musicSlots[0].channel);
        const uint32_t own = a.GetPositionMs(layer.channel);
        // Converted to float before subtracting, because the unsigned difference would wrap
        // whenever the layer is behind. With slot 0 at 5000 ms, a layer at 5080 is left alone and
        // one at 5150 is set back to 5000.
        if (std::fabs(static_cast<float>(own) - static_cast<float>(main)) > kSyncToleranceMs)
            a.SetPositionMs(layer.channel, main);
    }

    // 11. Water ambience.
    if (c.state == STATE_TUNNEL || c.subState == SUB_TO_TUNNEL) {
        a.Stop(ambientVoice);
        ambientVoice = {};
    } else if (c.state == STATE_LOADING ||
               (c.state == STATE_LEVEL_FADE_OUT && c.subState != SUB_TO_GAMEOVER)) {
        // left alone while the level changes
    } else if (c.lakeLevel) {
        // An ended voice is forgotten here, so the next test starts the sound again and the
        // ambience goes on.
        if (ambientVoice && !a.IsPlaying(ambientVoice)) ambientVoice = {};
        if (!ambientVoice) {
            ambientVoice = PlaySound("ihear_water.wav", c.cameraX, c.cameraY, false);
        } else {
            // The water gets louder as cameraY falls. At 75 the depth is 1 and the voice has
            // sfxVolume; at 125 it is 0.5, whose cube leaves an eighth of that.
            const float depth = 1.75f - 0.01f * c.cameraY;
            a.SetVolume(ambientVoice, std::min(depth * depth * depth * sfxVolume, 1.0f));
        }
    } else if (ambientVoice) {
        a.Stop(ambientVoice);
        ambientVoice = {};
    }
}

// Leaves the count, streams and channels empty, so the destructor can run it again after an
// explicit call without releasing anything twice.
void SoundSystem::Shutdown() {
    for (int i = 0; i < soundCount; ++i) {
        system->ReleaseSound(sounds[i]->sound);
        sounds[i].reset();
    }
    soundCount = 0;
    for (MusicSlot& slot : musicSlots) StopSlot(slot);
    system->Stop(ambientVoice);
    ambientVoice = {};
}
