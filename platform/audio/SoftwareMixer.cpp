/*
 * Mixes voices into interleaved stereo in software. Sounds sit in a table under 1-based ids, and
 * Play claims one of a fixed set of voices and returns a handle that goes stale when the voice
 * ends. Render works in steps: every unpaused voice is resampled into the dry and wet bus of its
 * group, the music chorus and the low-passes run on the buses, the dry buses are summed into the
 * output and the wet ones into the reverb send. The reverb then adds its tail to the output and
 * the limiter comes last. Update renders one step and hands it to the sink.
 */
#include "platform/audio/SoftwareMixer.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

constexpr int32_t kIndexSpan = 128;  // handle = generation * 128 + index
// Keeps the largest handle inside int32_t: 16777214 * 128 + 127 is 2147483519, just under
// INT32_MAX.
constexpr int32_t kMaxGeneration = (INT32_MAX / kIndexSpan) - 1;

// Turns hundredths of a decibel into a linear factor: -2000 gives 0.1, and -10000 or less gives
// exactly 0, which MixVoice uses to find silent voices. Positive levels count as 0, so a voice's
// level can't amplify.
float Millibels(int32_t mb) {
    return mb <= -10000 ? 0.0f : std::pow(10.0f, std::min(mb, 0) / 2000.0f);
}

// The numbers must match the order of the mixer's Bus enum, which is private to the class and
// can't be named here. A group without a bus of its own lands on the master bus.
int BusOf(ChannelGroup g) {
    switch (g) {
        case ChannelGroup::Music:
            return 1;
        case ChannelGroup::Sounds:
            return 2;
        default:
            return 0;
    }
}

// A voice's gains on the two sides of the dry and the wet bus.
struct Gains {
    // Volume, pan and level are already multiplied together here, so the inner loop needs one
    // multiplication per sample and bus.
    float leftDry, rightDry, leftWet, rightWet;
};

// Adds n frames of a sound read from pos on, step frames apart, with linear
// interpolation. The position advances by repeated addition, as a voice's does
// from step to step, so the same sound mixes to the same samples however it is
// split into steps.
template <int Channels>
void MixFrames(const float* data, int64_t frames, double pos, double step, int n, const Gains& g, float* d,
               float* w) {
    // Frame i of the step, read at f and the next frame along by frac.
    const auto add = [&](int i, int64_t f, int64_t next, float frac) {
        float l, r;
        if constexpr (Channels == 1) {
            l = r = data[f] + (data[next] - data[f]) * frac;
        } else {
            l = data[f * 2] + (data[next * 2] - data[f * 2]) * frac;
            r = data[f * 2 + 1] + (data[next * 2 + 1] - data[f * 2 + 1]) * frac;
        }
        d[i * 2] += l * g.leftDry;
        d[i * 2 + 1] += r * g.rightDry;
        w[i * 2] += l * g.leftWet;
        w[i * 2 + 1] += r * g.rightWet;
    };
    int i = 0;
    // While the next frame lies inside the sound, no reads need clamping.
    for (; i < n; ++i, pos += step) {
        // Positions are not negative, so the cast rounds down: 10.25 reads frame 10 and blends in
        // a quarter of frame 11.
        const int64_t f = static_cast<int64_t>(pos);
        // Leaving by break skips the loop's increment, so the second loop takes up this same frame
        // with i and pos as they are.
        if (f + 1 >= frames) break;
        add(i, f, f + 1, static_cast<float>(pos - static_cast<double>(f)));
    }
    for (; i < n; ++i, pos += step) {
        // The sum of steps may land a hair past the frame count worked out by the caller.
        const int64_t f = std::min(static_cast<int64_t>(pos), frames - 1);
        // On the last frame the neighbour is the frame itself, so the difference is zero and the
        // sample is held whatever the fraction.
        add(i, f, f + 1 < frames ? f + 1 : f, static_cast<float>(pos - static_cast<double>(f)));
    }
}

}  // namespace

// The buffers get two samples for each of kStepFrames frames once, here; Render relies on that
// size and doesn't grow them. The low-passes start bypassed.
SoftwareMixer::SoftwareMixer(AudioSink& sink)
    : sink(sink), chorus(kAudioRate), reverb(kAudioRate), limiter(kAudioRate) {
    for (int b = 0; b < kBusCount; ++b) {
        dry[b].assign(kStepFrames * 2, 0.0f);
        wet[b].assign(kStepFrames * 2, 0.0f);
        lowpass[b].Set(22000.0f, true, kAudioRate);
        wetLowpass[b].Set(22000.0f, true, kAudioRate);
    }
    reverbSend.assign(kStepFrames * 2, 0.0f);
    output.assign(kStepFrames * 2, 0.0f);
}

SoftwareMixer::~SoftwareMixer() = default;

// Id n lives at index n - 1, and 0 is no sound. The pointer goes into a vector, so it must not be
// kept across CreateSound or OpenStream, which may grow it.
SoftwareMixer::Sound* SoftwareMixer::GetSound(SoundId id) {
    if (id <= 0 || id > static_cast<SoundId>(sounds.size()) || !sounds[id - 1].used) return nullptr;
    return &sounds[id - 1];
}

const SoftwareMixer::Sound* SoftwareMixer::GetSound(SoundId id) const {
    return const_cast<SoftwareMixer*>(this)->GetSound(id);
}

// Returns 0 for null data, a failed decode or a sound without frames. The first released slot is
// used again before the table grows, so an id can come to name another sound after ReleaseSound.
SoundId SoftwareMixer::CreateSound(const uint8_t* data, size_t size) {
    Sound sound;
    if (!data) return 0;
    sound.data = DecodeSoundShared(data, size);
    if (!sound.data || sound.data->Frames() == 0) return 0;
    sound.used = true;
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i].used) {
            sounds[i] = std::move(sound);
            return static_cast<SoundId>(i + 1);
        }
    }
    sounds.push_back(std::move(sound));
    return static_cast<SoundId>(sounds.size());
}

SoundId SoftwareMixer::OpenStream(const std::string& path, bool loop) {
    Sound sound;
    sound.stream = OggStream::Open(path, loop);
    if (!sound.stream) return 0;
    sound.used = true;
    // A stream gets a header with channels and rate but no samples, so Play and the position
    // methods can read the rate the same way for both kinds. Code that wants samples has to test
    // stream first.
    auto format = std::make_shared<DecodedSound>();
    format->channels = sound.stream->Channels();
    format->rate = sound.stream->Rate();
    sound.data = std::move(format);
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i].used) {
            sounds[i] = std::move(sound);
            return static_cast<SoundId>(i + 1);
        }
    }
    sounds.push_back(std::move(sound));
    return static_cast<SoundId>(sounds.size());
}

StreamState SoftwareMixer::GetOpenState(SoundId id) const {
    // Streams open at once here; the state is kept so callers poll as they would
    // for a stream that opens in the background.
    return GetSound(id) ? StreamState::Ready : StreamState::None;
}

// The voices end before the slot is emptied, because MixVoice and the position methods use the
// sound of an active voice without a null check.
void SoftwareMixer::ReleaseSound(SoundId id) {
    if (!GetSound(id)) return;
    for (int i = 0; i < kVoiceCount; ++i)
        if (voices[i].active && voices[i].sound == id) EndVoice(i);
    sounds[id - 1] = Sound{};
}

// Every way a voice ends comes through here. The generation wraps to 1 and not 0: with generation
// 0 the voice at index 0 would get handle 0, which Find rejects.
void SoftwareMixer::EndVoice(int index) {
    Voice& v = voices[index];
    if (Sound* s = GetSound(v.sound); s && s->playingVoice == index) s->playingVoice = -1;
    v.active = false;
    v.sound = 0;
    // A new generation makes every handle to the ended voice stale.
    v.generation = v.generation >= kMaxGeneration ? 1 : v.generation + 1;
}

// Starts the sound on the first idle voice, or on one taken from another sound, so a known id gets
// a voice even when all are busy. The voice begins at full volume, centred, on the master group
// and with no reverb send.
Channel SoftwareMixer::Play(SoundId id, bool paused) {
    Sound* sound = GetSound(id);
    if (!sound) return {};
    // A stream has one read position: starting it again moves it to the new voice.
    if (sound->stream && sound->playingVoice >= 0) EndVoice(sound->playingVoice);
    int index = -1;
    for (int i = 0; i < kVoiceCount; ++i) {
        if (!voices[i].active) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // All busy: take the quietest effect, the oldest among equals; music keeps its voices.
        auto better = [&](const Voice& a, const Voice& b) {
            // When just one of the two is music, the other is the better one to take, so a music
            // voice goes only if all voices are music. The volume compared is the voice's own
            // setting, without pan or direct level.
            const bool am = a.group == ChannelGroup::Music, bm = b.group == ChannelGroup::Music;
            if (am != bm) return bm;
            if (a.volume != b.volume) return a.volume < b.volume;
            return a.started < b.started;
        };
        index = 0;
        for (int i = 1; i < kVoiceCount; ++i)
            if (better(voices[i], voices[index])) index = i;
        EndVoice(index);
    }
    Voice& v = voices[index];
    // Saved across the reset below, which would put the generation back to 1 and let old handles
    // match again.
    const int32_t generation = v.generation;
    v = Voice{};
    v.generation = generation;
    v.active = true;
    v.paused = paused;
    v.sound = id;
    // Starting at the sound's own rate makes it play at its natural pitch, whatever the output
    // rate.
    v.frequency = static_cast<float>(sound->data->rate);
    v.started = ++startCounter;
    if (sound->stream) {
        sound->stream->Seek(0);
        sound->playingVoice = index;
    }
    // Generation 2 at index 5 gives 261, and Find takes it apart again: 261 % 128 is 5 and 261 /
    // 128 is 2.
    return Channel{generation * kIndexSpan + index};
}

// The methods that take a Channel look it up here, so a stale or empty handle makes setters do
// nothing and getters return a default.
SoftwareMixer::Voice* SoftwareMixer::Find(Channel c) {
    if (c.id <= 0) return nullptr;
    const int index = c.id % kIndexSpan;
    if (index >= kVoiceCount) return nullptr;
    Voice& v = voices[index];
    return v.active && v.generation == c.id / kIndexSpan ? &v : nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(Channel c) const {
    return const_cast<SoftwareMixer*>(this)->Find(c);
}

Channel SoftwareMixer::ChannelAt(int index) const {
    if (index < 0 || index >= kVoiceCount || !voices[index].active) return {};
    return Channel{voices[index].generation * kIndexSpan + index};
}

bool SoftwareMixer::IsPlaying(Channel c) const {
    return Find(c) != nullptr;
}

void SoftwareMixer::Stop(Channel c) {
    if (Find(c)) EndVoice(c.id % kIndexSpan);
}

void SoftwareMixer::SetPaused(Channel c, bool paused) {
    if (Voice* v = Find(c)) v->paused = paused;
}

bool SoftwareMixer::GetPaused(Channel c) const {
    const Voice* v = Find(c);
    return v && v->paused;
}

void SoftwareMixer::SetVolume(Channel c, float volume) {
    // The finite test comes first because clamp lets NaN through; a NaN here would spread into the
    // bus and the filters behind it.
    if (Voice* v = Find(c)) v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float SoftwareMixer::GetVolume(Channel c) const {
    const Voice* v = Find(c);
    return v ? v->volume : 0.0f;
}

void SoftwareMixer::SetPan(Channel c, float pan) {
    if (Voice* v = Find(c)) v->pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

float SoftwareMixer::GetPan(Channel c) const {
    const Voice* v = Find(c);
    return v ? v->pan : 0.0f;
}

void SoftwareMixer::SetFrequency(Channel c, float hz) {
    // The upper limit bounds how many source frames one step can use up. At 0 Hz the voice stays
    // active and holds its position.
    if (Voice* v = Find(c)) v->frequency = std::isfinite(hz) ? std::clamp(hz, 0.0f, 4.0f * kAudioRate) : 0.0f;
}

float SoftwareMixer::GetFrequency(Channel c) const {
    const Voice* v = Find(c);
    return v ? v->frequency : 0.0f;
}

void SoftwareMixer::SetPositionMs(Channel c, uint32_t ms) {
    Voice* v = Find(c);
    if (!v) return;
    Sound* s = GetSound(v->sound);
    // Multiplied in 64 bits before dividing: 100000 ms at 44100 Hz is 4410000000, too large for 32
    // bits, and comes to frame 4410000.
    const int64_t frame = static_cast<int64_t>(ms) * s->data->rate / 1000;
    if (s->stream) {
        s->stream->Seek(frame);
        // The position is taken from the stream after the seek rather than from the frame asked
        // for, so voice and stream agree.
        v->position = static_cast<double>(s->stream->Base());
    } else {
        // A time past the end puts the voice at the frame count, and the next MixVoice ends it
        // without mixing a frame.
        v->position = static_cast<double>(std::min<int64_t>(frame, s->data->Frames()));
    }
}

uint32_t SoftwareMixer::GetPositionMs(Channel c) const {
    const Voice* v = Find(c);
    if (!v) return 0;
    const Sound* s = GetSound(v->sound);
    int64_t frame = static_cast<int64_t>(v->position);
    // MixVoice keeps counting up when a stream loops, so the position is folded back: frame 2300
    // of a 1000-frame loop reports frame 300.
    if (s->stream && s->stream->LengthFrames() > 0) frame %= s->stream->LengthFrames();
    return static_cast<uint32_t>(frame * 1000 / s->data->rate);
}

void SoftwareMixer::SetGroup(Channel c, ChannelGroup group) {
    if (Voice* v = Find(c)) v->group = group;
}

ChannelGroup SoftwareMixer::GetGroup(Channel c) const {
    const Voice* v = Find(c);
    return v ? v->group : ChannelGroup::Master;
}

bool SoftwareMixer::SetReverbLevels(Channel c, int32_t direct, int32_t room) {
    Voice* v = Find(c);
    if (!v) return false;
    v->direct = std::clamp(direct, -10000, 0);
    v->room = std::clamp(room, -10000, 0);
    return true;
}

bool SoftwareMixer::GetReverbLevels(Channel c, int32_t& direct, int32_t& room) const {
    const Voice* v = Find(c);
    if (!v) return false;
    direct = v->direct;
    room = v->room;
    return true;
}

// Both filters of the bus get the same setting, so the reverb of a muffled group is muffled too.
// The master group's filter acts on voices of the master bus, not on the whole mix.
void SoftwareMixer::SetGroupLowpass(ChannelGroup group, float cutoffHz, bool bypass) {
    lowpass[BusOf(group)].Set(cutoffHz, bypass, kAudioRate);
    wetLowpass[BusOf(group)].Set(cutoffHz, bypass, kAudioRate);
}

void SoftwareMixer::SetMusicChorus(float d, float w1, float w2, float w3, bool bypass) {
    chorus.Set(d, w1, w2, w3, bypass);
}

void SoftwareMixer::SetReverb(const ReverbProperties& properties) {
    reverb.Set(properties);
}

int SoftwareMixer::ActiveVoices() const {
    int n = 0;
    for (const Voice& v : voices) n += v.active;
    return n;
}

// Adds up to count frames of one voice to its group's buses and moves the voice on. The voice must
// be active with a live sound; it may have ended on return.
void SoftwareMixer::MixVoice(int index, int count) {
    Voice& v = voices[index];
    Sound& s = *GetSound(v.sound);
    const int bus = BusOf(v.group);
    // Pan turns down the far side and leaves the near one alone: at 0.5 the left gets half the
    // volume and the right all of it.
    const float left = v.volume * std::min(1.0f, 1.0f - v.pan);
    const float right = v.volume * std::min(1.0f, 1.0f + v.pan);
    const float dryGain = Millibels(v.direct);
    const float wetGain = Millibels(v.room);
    const double step = v.frequency / static_cast<double>(kAudioRate);
    const int channels = s.data->channels;
    float* d = dry[bus].data();
    float* w = wet[bus].data();
    // A silent voice skips the mixing but still moves on, so it is in the right place when turned
    // up again.
    const bool silent = (left <= 0.0f && right <= 0.0f) || (dryGain <= 0.0f && wetGain <= 0.0f);

    if (s.stream) {
        OggStream& st = *s.stream;
        const int64_t first = static_cast<int64_t>(v.position);
        // Two frames more than the step covers: one for the fraction the start position may carry,
        // one for the neighbour that interpolation reads.
        const int64_t need = static_cast<int64_t>(std::ceil(step * count)) + 2;
        st.Ensure(first, need);
        for (int i = 0; i < count; ++i) {
            const int64_t f = static_cast<int64_t>(v.position);
            if (!silent) {
                const float frac = static_cast<float>(v.position - f);
                const float l0 = st.Sample(f, 0), l1 = st.Sample(f + 1, 0);
                const float r0 = st.Sample(f, 1), r1 = st.Sample(f + 1, 1);
                const float l = (l0 + (l1 - l0) * frac) * left;
                const float r = (r0 + (r1 - r0) * frac) * right;
                d[i * 2] += l * dryGain;
                d[i * 2 + 1] += r * dryGain;
                w[i * 2] += l * wetGain;
                w[i * 2 + 1] += r * wetGain;
            }
            v.position += step;
            // A stream that does not loop ends with its last frame.
            if (static_cast<int64_t>(v.position) >= st.End() && st.AtEnd()) {
                EndVoice(index);
                return;
            }
        }
        return;
    }

    const float* data = s.data->samples.data();
    const int64_t frames = s.data->Frames();
    // Frames of this step before the sound runs out (the voice ends with its last frame).
    const double left0 = (static_cast<double>(frames) - v.position) / std::max(step, 1e-9);
    const int n = left0 <= 0.0 ? 0 : static_cast<int>(std::min<double>(count, std::ceil(left0)));
    if (!silent) {
        const Gains gains{left * dryGain, right * dryGain, left * wetGain, right * wetGain};
        if (channels == 1)
            MixFrames<1>(data, frames, v.position, step, n, gains, d, w);
        else
            MixFrames<2>(data, frames, v.position, step, n, gains, d, w);
    }
    // MixFrames moved its own copy of the position, and a silent voice never called it, so the
    // voice is moved here.
    v.position += step * n;
    if (n < count || v.position >= static_cast<double>(frames)) EndVoice(index);
}

namespace {

// Tails that die away reach numbers too small for the processor's fast path
// (denormals), which cost a hundred times more to add and multiply; the mix
// treats them as zero, as audio code does, and gives the mode back after.
class FlushDenormals {
public:
    FlushDenormals() {
#if defined(__SSE__)
        // The whole control word is kept, so the destructor gives back the caller's other modes as
        // well.
        saved = _mm_getcsr();
        _mm_setcsr(saved | kFlushToZero | kDenormalsAreZero);
#endif
    }
    ~FlushDenormals() {
#if defined(__SSE__)
        _mm_setcsr(saved);
#endif
    }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000, kDenormalsAreZero = 0x0040;
    unsigned saved = 0;
};

}  // namespace

// Overwrites count frames of out. Any count works, as longer requests are split to fit the step
// buffers; paused voices are left out and keep their position.
void SoftwareMixer::Render(float* out, int count) {
    const FlushDenormals flush;
    while (count > 0) {
        const int n = std::min(count, kStepFrames);
        for (int b = 0; b < kBusCount; ++b) {
            std::fill(dry[b].begin(), dry[b].begin() + n * 2, 0.0f);
            std::fill(wet[b].begin(), wet[b].begin() + n * 2, 0.0f);
        }
        for (int i = 0; i < kVoiceCount; ++i)
            if (voices[i].active && !voices[i].paused) MixVoice(i, n);

        // The chorus works on the music's dry bus alone and before its low-pass, so the filter
        // covers the chorus voices too.
        chorus.Process(dry[kBusMusic].data(), n);
        for (int b = 0; b < kBusCount; ++b) {
            lowpass[b].Process(dry[b].data(), n);
            wetLowpass[b].Process(wet[b].data(), n);
        }
        for (int i = 0; i < n * 2; ++i) {
            reverbSend[i] = wet[0][i] + wet[1][i] + wet[2][i];
            out[i] = dry[0][i] + dry[1][i] + dry[2][i];
        }
        // The reverb adds to out, so the dry sum must be there already, and the limiter has to see
        // both together. It runs without active voices too, which lets a tail ring out.
        reverb.Process(reverbSend.data(), out, n);
        limiter.Process(out, n);
        out += n * 2;
        count -= n;
    }
}

// Produces one step per call, so the caller sets the pace at which voices move on.
void SoftwareMixer::Update() {
    Render(output.data(), kStepFrames);
    sink.Submit(output.data(), kStepFrames);
}

}  // namespace platform
