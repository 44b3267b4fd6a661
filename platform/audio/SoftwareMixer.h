// Our mixer behind the Audio interface: resampling voices with volume, pan and
// frequency, the two group buses with their low-passes and the music chorus,
// the reverb fed by the per-voice sends, and the limiter that keeps the master
// bus below full scale. Both backends use it; they differ
// only in the sink the rendered steps go to.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/audio/AudioDecode.h"
#include "platform/audio/Chorus.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/Lowpass.h"
#include "platform/audio/OggStream.h"
#include "platform/audio/Reverb.h"

namespace platform {

class SoftwareMixer : public Audio {
public:
    // The sink must outlive the mixer.
    explicit SoftwareMixer(AudioSink& sink);
    ~SoftwareMixer() override;

    SoundId CreateSound(const uint8_t* data, size_t size) override;
    SoundId OpenStream(const std::string& path, bool loop) override;
    StreamState GetOpenState(SoundId sound) const override;
    void ReleaseSound(SoundId sound) override;

    Channel Play(SoundId sound, bool paused) override;
    Channel ChannelAt(int index) const override;
    bool IsPlaying(Channel c) const override;
    void Stop(Channel c) override;
    void SetPaused(Channel c, bool paused) override;
    bool GetPaused(Channel c) const override;
    void SetVolume(Channel c, float volume) override;
    float GetVolume(Channel c) const override;
    void SetPan(Channel c, float pan) override;
    float GetPan(Channel c) const override;
    void SetFrequency(Channel c, float hz) override;
    float GetFrequency(Channel c) const override;
    void SetPositionMs(Channel c, uint32_t ms) override;
    uint32_t GetPositionMs(Channel c) const override;
    void SetGroup(Channel c, ChannelGroup group) override;
    ChannelGroup GetGroup(Channel c) const override;
    bool SetReverbLevels(Channel c, int32_t direct, int32_t room) override;
    bool GetReverbLevels(Channel c, int32_t& direct, int32_t& room) const override;

    void SetGroupLowpass(ChannelGroup group, float cutoffHz, bool bypass) override;
    void SetMusicChorus(float dry, float wet1, float wet2, float wet3, bool bypass) override;
    void SetReverb(const ReverbProperties& properties) override;

    void Update() override;
    bool HasDevice() const override { return sink.IsDevice(); }

    // Renders count frames into out (interleaved stereo) without a sink.
    void Render(float* out, int count);
    int ActiveVoices() const;
    // The master limiter's gain now (1 while it holds nothing back), and the
    // lowest it took since the last call.
    float MasterGain() const { return limiter.Gain(); }
    float TakeLowestMasterGain() { return limiter.TakeLowest(); }

private:
    struct Sound {
        bool used = false;
        std::shared_ptr<const DecodedSound> data;  // shared by every mixer that made the same sound
        std::unique_ptr<OggStream> stream;
        int32_t playingVoice = -1;  // a stream plays on one voice at a time
    };
    struct Voice {
        int32_t generation = 1;
        bool active = false;
        bool paused = false;
        SoundId sound = 0;
        double position = 0.0;  // in source frames
        float frequency = kAudioRate;
        float volume = 1.0f;
        float pan = 0.0f;
        ChannelGroup group = ChannelGroup::Master;
        int32_t direct = 0;
        int32_t room = -10000;
        uint64_t started = 0;
    };
    enum Bus { kBusMaster, kBusMusic, kBusSounds, kBusCount };

    Voice* Find(Channel c);
    const Voice* Find(Channel c) const;
    Sound* GetSound(SoundId id);
    const Sound* GetSound(SoundId id) const;
    void EndVoice(int index);
    void MixVoice(int index, int count);

    AudioSink& sink;
    std::vector<Sound> sounds;  // index id - 1
    std::array<Voice, kVoiceCount> voices;
    uint64_t startCounter = 0;
    Lowpass lowpass[kBusCount];     // on the dry bus
    Lowpass wetLowpass[kBusCount];  // the same filter on the bus's reverb send
    Chorus chorus;
    Reverb reverb;
    Limiter limiter;
    std::vector<float> dry[kBusCount];
    std::vector<float> wet[kBusCount];
    std::vector<float> reverbSend;
    std::vector<float> output;
};

}  // namespace platform
