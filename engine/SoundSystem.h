// Every sound and piece of music of the game. Owns the sound bank (loaded whole
// from Data/Sounds/ at start-up, sounds found by file name such as
// "jump.wav"), the eight reverb presets chosen by area, four music slots that
// stream from Data/Music/ with fades, and the per-step effects: muffling,
// ducking, the ghost's wobble and the water ambience.
//
// The Game creates it and keeps it at Game::soundSystem; Game::Step calls
// Update once per fixed step before anything else, which also renders that
// step's audio; every subsystem plays one-shot sounds at world points, heard
// from the camera. Creature and item code keeps the returned Channel for
// looping sounds and changes it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/MusicSlot.h"
#include "engine/SoundContext.h"
#include "engine/SoundRecord.h"
#include "platform/Audio.h"

using ReverbPreset = platform::ReverbProperties;

constexpr int kMaxSounds = 256;
constexpr int kReverbPresetCount = 8;
constexpr int kMusicSlotCount = 4;
constexpr float kHearingRange = 28.0f;  // tiles; farther sounds start no voice
// The music volume at construction and after the options page's reset; the
// reset saves it as a percent.
constexpr float kDefaultMusicVolume = 0.76f;
constexpr int32_t kDefaultMusicPercent = 76;

class SoundSystem {
public:
    // Plays through the backend's audio (a silent mixer when there is no
    // backend or no device, never an error) and loads the bank and the reverb
    // presets from root + "Data/Sounds/"; a missing or damaged file is fatal.
    explicit SoundSystem(platform::Audio* audio = nullptr, const std::string& root = std::string());
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Plays a bank sound at world point (x, y); force starts a new voice even
    // while a young voice of the same sound plays. None when nothing started.
    platform::Channel PlaySound(const char* name, float x, float y, bool force);
    platform::Channel PlaySoundAt(const char* name, float x, float y) { return PlaySound(name, x, y, false); }
    // At the camera: full volume, centred, never detuned.
    platform::Channel PlaySoundAtListener(const char* name);
    // Impact code passes a speed: the next positional voice gets 5 x v, within 0.5..1.
    void SetNextSoundVolumeScale(float v);

    // 0, or a negative error when the stream cannot be opened.
    int32_t PlayMusic(int slot, const char* name, bool fadeIn, bool loop, bool startPaused);
    void StartPendingMusic();
    void FadeInMusicSlot(int slot);
    void CrossfadeToMusicSlot2();
    void SetCurrentMusicLevel(float level);
    void FadeOutAllMusic();
    void StopAllMusic();

    void Update();
    void UpdateReverb();
    void Shutdown();

    // Looks a bank sound up by exact name; null when the bank has no such sound.
    SoundRecord* FindSound(const char* name);
    platform::Audio& GetAudio() { return *system; }

    platform::Audio* system = nullptr;
    float wobble = 0.0f;       // chorus wobble on the music, 0..0.4
    uint8_t wobbleActive = 0;  // set by gameplay when the ghost shows up
    float sfxMuffle = 0.0f;    // raised by gameplay; decays by itself
    float musicCutoff = 0.0f;  // Hz of the engaged music low-pass, 0..800
    bool musicChorus = false;  // the music DSPs exist (from the first start of slot 0)
    bool musicLowpass = false;
    bool sfxLowpass = false;
    ReverbPreset reverbPresets[kReverbPresetCount];
    MusicSlot musicSlots[kMusicSlotCount];
    platform::Channel ambientVoice;  // the water ambience
    int32_t sparedChannel = -1;      // voice index of the last "fadeout.wav", spared by ducking
    int32_t soundCount = 0;
    std::unique_ptr<SoundRecord> sounds[kMaxSounds];  // in soundlist.dat order
    float sfxVolume = 1.0f;
    float musicVolume = kDefaultMusicVolume;
    int32_t currentReverb = -1;  // 0..7, or -1 for the built-in room
    int32_t stepCounter = 0;     // 0..29
    int32_t currentMusicSlot = 0;
    float nextSoundVolumeScale = 1.0f;

    // Where the game's state and the listener come from; tests replace it.
    std::function<SoundContext()> readContext = ReadGameSoundContext;

private:
    void InitAudio(platform::Audio* audio);
    void LoadSoundBank();
    void LoadReverbPresets();
    void ApplyReverb(int preset);
    void StopSlot(MusicSlot& slot);
    void SetMusicFrequencies(float hz);

    std::string root;
    std::unique_ptr<platform::AudioSink> ownSink;  // when no backend gives audio
    std::unique_ptr<platform::Audio> ownAudio;
};
