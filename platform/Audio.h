// Our own sound layer: sounds decoded from memory, music streamed from files,
// up to 100 voices in two channel groups with a low-pass each and a chorus on the
// music, and one global reverb fed by per-voice sends. The SoundSystem drives it
// and the creature and item code keeps the Channel handles it returns.
//
// Determinism: nothing plays by itself. Every Update() renders exactly one game
// step of audio (kStepFrames frames) and hands it to the sink: the sound device
// in play, a null sink that keeps the samples in tests. Whether a voice still
// plays therefore depends only on the number of steps run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

constexpr int kAudioRate = 44100;  // output frames per second
constexpr int kStepFrames = 735;   // one fixed step of 1/60 s
constexpr int kVoiceCount = 100;

// A voice as the caller keeps it (one int32, so entities can hold it in a field).
// The value carries the voice index and a generation count: once the voice ends
// or is reused the handle is stale, reads "not playing" and its setters do
// nothing. 0 is no voice. The operations go to the active Audio.
struct Channel {
    int32_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const Channel&) const = default;
    int Index() const { return id ? id % 128 : -1; }

    bool IsPlaying() const;
    void Stop() const;
    void SetVolume(float volume) const;
    void SetPan(float pan) const;
    void SetPaused(bool paused) const;
    bool GetPaused() const;
    float GetVolume() const;
    float GetPan() const;
};

enum class ChannelGroup : int32_t { Master, Music, Sounds };

// The thirteen reverb fields the reverb presets file gives (levels in
// millibels, times in seconds, reference frequencies in Hz, diffusion and
// density in percent).
struct ReverbProperties {
    int32_t room = -1000;
    int32_t roomHF = -100;
    int32_t roomLF = 0;
    float decayTime = 1.5f;
    float decayHFRatio = 0.8f;
    int32_t reflections = -1000;
    float reflectionsDelay = 0.01f;
    int32_t reverb = -400;
    float reverbDelay = 0.02f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 100.0f;
    float density = 100.0f;
};

// Where rendered frames go. Interleaved stereo floats, -1..1.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Submit(const float* frames, int count) = 0;
    virtual bool IsDevice() const = 0;  // false: nothing reaches a speaker
};

// Sound ids name decoded sounds and open streams; 0 is none.
using SoundId = int32_t;

enum class StreamState : int32_t { None, Opening, Ready, Failed };

class Audio {
public:
    Audio();
    virtual ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // A complete WAV (PCM 8/16-bit, float) or Ogg Vorbis file in memory; the
    // sound keeps its own decoded copy. 0 when the data is not a sound.
    virtual SoundId CreateSound(const uint8_t* data, size_t size) = 0;
    // An Ogg Vorbis file streamed while it plays; 0 when it cannot be opened.
    virtual SoundId OpenStream(const std::string& path, bool loop) = 0;
    virtual StreamState GetOpenState(SoundId sound) const = 0;
    // Stops its voices and frees it.
    virtual void ReleaseSound(SoundId sound) = 0;

    // Starts the sound on a free voice; when all are busy it takes the quietest
    // effect voice (the oldest of equals), never a music voice while another
    // is left. The voice starts at volume 1, pan 0, the sound's own rate,
    // full direct level, no reverb send, in the master group.
    virtual Channel Play(SoundId sound, bool paused) = 0;
    // The voice now at index 0..kVoiceCount-1, or none when it is idle.
    virtual Channel ChannelAt(int index) const = 0;

    virtual bool IsPlaying(Channel c) const = 0;
    virtual void Stop(Channel c) = 0;
    virtual void SetPaused(Channel c, bool paused) = 0;
    virtual bool GetPaused(Channel c) const = 0;
    virtual void SetVolume(Channel c, float volume) = 0;  // clamped 0..1
    virtual float GetVolume(Channel c) const = 0;
    virtual void SetPan(Channel c, float pan) = 0;  // clamped -1..1
    virtual float GetPan(Channel c) const = 0;
    virtual void SetFrequency(Channel c, float hz) = 0;  // playback rate
    virtual float GetFrequency(Channel c) const = 0;
    virtual void SetPositionMs(Channel c, uint32_t ms) = 0;
    virtual uint32_t GetPositionMs(Channel c) const = 0;
    virtual void SetGroup(Channel c, ChannelGroup group) = 0;
    virtual ChannelGroup GetGroup(Channel c) const = 0;
    // Direct and reverb-send levels in millibels (-10000 silent). False for a
    // stale handle.
    virtual bool SetReverbLevels(Channel c, int32_t direct, int32_t room) = 0;
    virtual bool GetReverbLevels(Channel c, int32_t& direct, int32_t& room) const = 0;

    // Group effects. A bypassed effect passes the sound through untouched.
    virtual void SetGroupLowpass(ChannelGroup group, float cutoffHz, bool bypass) = 0;
    virtual void SetMusicChorus(float dry, float wet1, float wet2, float wet3, bool bypass) = 0;
    virtual void SetReverb(const ReverbProperties& properties) = 0;

    // Renders one step (kStepFrames frames) and hands it to the sink.
    virtual void Update() = 0;
    virtual bool HasDevice() const = 0;

    // The Audio that Channel operations go to: the newest one still alive.
    static Audio* Active();
};

// Our mixer in front of the sound device (SDL audio), or in front of a silent
// sink when no device opens: never an error. The backends and the developer
// tool's listening command use it.
std::unique_ptr<Audio> OpenDeviceAudio();

}  // namespace platform
