#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/audio/AudioDecode.h"
#include "platform/audio/NullAudioSink.h"
#include "platform/audio/SoftwareMixer.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/OggEncoder.h"
#include "tools/datagen/SoundSynth.h"

using platform::Channel;
using platform::kStepFrames;

namespace {

std::vector<uint8_t> Wav(const std::vector<float>& samples, int channels = 1, int rate = 44100) {
    return datagen::EncodeWav(samples, channels, rate);
}

std::vector<float> Constant(size_t frames, float value) {
    return std::vector<float>(frames, value);
}

float Energy(const std::vector<float>& frames, int side) {
    float e = 0.0f;
    for (size_t i = side; i < frames.size(); i += 2) e += frames[i] * frames[i];
    return e;
}

class SoftwareMixerTest : public ::testing::Test {
protected:
    platform::NullAudioSink sink;
    platform::SoftwareMixer mixer{sink};

    platform::SoundId Sound(const std::vector<uint8_t>& bytes) {
        return mixer.CreateSound(bytes.data(), bytes.size());
    }
};

TEST_F(SoftwareMixerTest, AVoiceLastsExactlyItsStepsOfAudio) {
    struct Case {
        size_t frames;
        float frequency;
        int steps;
    } cases[] = {
        {735, 44100, 1},     {736, 44100, 2},     {735 * 4, 44100, 4},
        {735 * 4, 88200, 2}, {735 * 4, 22050, 8}, {100, 44100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.frequency);
        const platform::SoundId id = Sound(Wav(Constant(c.frames, 0.25f)));
        const Channel ch = mixer.Play(id, false);
        mixer.SetFrequency(ch, c.frequency);
        int steps = 0;
        while (mixer.IsPlaying(ch) && steps < 100) {
            mixer.Update();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        mixer.ReleaseSound(id);
    }
}

// A voice is read between its frames by straight-line interpolation, at a
// position that moves on by its step each frame, up to and including its last
// frame; the mix of a quiet voice is that and nothing else, to the bit.
TEST_F(SoftwareMixerTest, ADetunedVoiceIsReadBetweenItsFramesToTheLastOne) {
    struct Case {
        int channels;
        size_t frames;
        float frequency;
    } cases[] = {
        {1, 1000, 30011.0f}, {1, 1000, 61003.0f}, {2, 1000, 30011.0f},
        {2, 1000, 61003.0f}, {1, 1470, 44100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channel(s) at " << c.frequency);
        std::vector<float> samples(c.frames * c.channels);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                0.6f * std::sin(0.37f * static_cast<float>(i)) * (i % 2 && c.channels == 2 ? -1.0f : 1.0f);
        const std::vector<uint8_t> bytes = Wav(samples, c.channels);
        platform::DecodedSound decoded;
        ASSERT_TRUE(platform::DecodeWav(bytes.data(), bytes.size(), decoded));
        const platform::SoundId id = Sound(bytes);
        const Channel ch = mixer.Play(id, false);
        mixer.SetFrequency(ch, c.frequency);
        mixer.SetReverbLevels(ch, 0, -10000);
        sink.keepAll = true;
        sink.all.clear();
        for (int step = 0; step < 4; ++step) mixer.Update();
        EXPECT_FALSE(mixer.IsPlaying(ch));

        const int64_t frames = decoded.Frames();
        const double step = c.frequency / 44100.0;
        const auto at = [&](int64_t frame, int side) {
            return decoded.samples[static_cast<size_t>(frame * c.channels + (c.channels == 2 ? side : 0))];
        };
        double pos = 0.0;
        size_t mixed = 0;
        for (size_t i = 0; i < sink.all.size() / 2; ++i) {
            float expected[2] = {0.0f, 0.0f};
            if (pos < static_cast<double>(frames)) {
                const int64_t f = static_cast<int64_t>(pos);
                const int64_t next = f + 1 < frames ? f + 1 : f;
                const float frac = static_cast<float>(pos - static_cast<double>(f));
                for (int side = 0; side < 2; ++side)
                    expected[side] = 0.0f + (at(f, side) + (at(next, side) - at(f, side)) * frac);
                ++mixed;
            }
            pos += step;
            ASSERT_EQ(sink.all[i * 2], expected[0]) << "frame " << i;
            ASSERT_EQ(sink.all[i * 2 + 1], expected[1]) << "frame " << i;
        }
        EXPECT_EQ(mixed, static_cast<size_t>(std::ceil(static_cast<double>(frames) / step)));
        sink.keepAll = false;
        mixer.ReleaseSound(id);
    }
}

TEST_F(SoftwareMixerTest, PanAndVolumeShapeTheRenderedSides) {
    const platform::SoundId id = Sound(Wav(Constant(44100, 0.5f)));
    struct Case {
        float volume, pan, left, right;
    } cases[] = {
        {1.0f, 0.0f, 0.5f, 0.5f},    {1.0f, 1.0f, 0.0f, 0.5f}, {1.0f, -1.0f, 0.5f, 0.0f},
        {0.5f, 0.5f, 0.125f, 0.25f}, {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        const Channel ch = mixer.Play(id, false);
        mixer.SetVolume(ch, c.volume);
        mixer.SetPan(ch, c.pan);
        mixer.Update();
        // Past the first frames (the 20 Hz rest of the reverb is silent: no send).
        EXPECT_NEAR(sink.last[200 * 2], c.left, 1e-3f);
        EXPECT_NEAR(sink.last[200 * 2 + 1], c.right, 1e-3f);
        mixer.Stop(ch);
    }
}

TEST_F(SoftwareMixerTest, PausedVoicesHoldTheirPlace) {
    const platform::SoundId id = Sound(Wav(Constant(735 * 3, 0.5f)));
    const Channel ch = mixer.Play(id, true);
    for (int i = 0; i < 10; ++i) mixer.Update();
    EXPECT_TRUE(mixer.IsPlaying(ch));
    EXPECT_EQ(Energy(sink.last, 0), 0.0f);
    mixer.SetPaused(ch, false);
    for (int i = 0; i < 3; ++i) mixer.Update();
    EXPECT_FALSE(mixer.IsPlaying(ch));
}

TEST_F(SoftwareMixerTest, HandlesCarryAGeneration) {
    const platform::SoundId id = Sound(Wav(Constant(44100, 0.5f)));
    const Channel first = mixer.Play(id, false);
    mixer.Stop(first);
    const Channel second = mixer.Play(id, false);
    EXPECT_EQ(first.Index(), second.Index());
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.IsPlaying(first));
    mixer.SetVolume(first, 0.2f);
    mixer.Stop(first);
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_FLOAT_EQ(mixer.GetVolume(second), 1.0f);
    EXPECT_EQ(mixer.ChannelAt(second.Index()), second);
    EXPECT_FALSE(mixer.ChannelAt(second.Index() + 1));
    EXPECT_FALSE(mixer.ChannelAt(-1));
    EXPECT_FALSE(mixer.ChannelAt(platform::kVoiceCount));
    // Handles that were never valid reach nothing.
    for (int32_t bogus : {-5, 1, 127, 128 * 1000 + 5, INT32_MAX})
        EXPECT_FALSE(mixer.IsPlaying(Channel{bogus}));
    // Releasing the sound ends its voices.
    mixer.ReleaseSound(id);
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_FALSE(mixer.Play(id, false));
}

TEST_F(SoftwareMixerTest, ChannelsReachTheNewestLiveMixer) {
    const platform::SoundId id = Sound(Wav(Constant(44100, 0.5f)));
    const Channel ch = mixer.Play(id, false);
    {
        platform::NullAudioSink otherSink;
        platform::SoftwareMixer other(otherSink);
        EXPECT_EQ(platform::Audio::Active(), &other);
        EXPECT_FALSE(ch.IsPlaying());  // the handle means nothing to the other mixer
    }
    EXPECT_EQ(platform::Audio::Active(), &mixer);
    EXPECT_TRUE(ch.IsPlaying());
    ch.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(mixer.GetVolume(ch), 0.3f);
}

TEST_F(SoftwareMixerTest, AFullMixerTakesTheQuietestEffectAndSparesMusic) {
    const platform::SoundId id = Sound(Wav(Constant(44100, 0.1f)));
    std::vector<Channel> voices;
    for (int i = 0; i < platform::kVoiceCount; ++i) voices.push_back(mixer.Play(id, false));
    EXPECT_EQ(mixer.ActiveVoices(), platform::kVoiceCount);
    // The two oldest voices are music; one effect voice is quieter than the rest.
    mixer.SetGroup(voices[0], platform::ChannelGroup::Music);
    mixer.SetGroup(voices[1], platform::ChannelGroup::Music);
    mixer.SetVolume(voices[0], 0.0f);
    mixer.SetVolume(voices[50], 0.2f);
    const Channel first = mixer.Play(id, false);
    EXPECT_EQ(first.Index(), voices[50].Index());
    EXPECT_TRUE(mixer.IsPlaying(voices[0]));
    // Among equals the oldest effect goes.
    const Channel second = mixer.Play(id, false);
    EXPECT_EQ(second.Index(), voices[2].Index());
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
}

TEST_F(SoftwareMixerTest, TheLowpassTakesTheHighsOut) {
    std::vector<float> hiss(44100);
    uint32_t x = 1;
    for (float& s : hiss) {
        x = x * 1664525u + 1013904223u;
        s = ((x >> 8) / 8388608.0f - 1.0f) * 0.5f;  // centred white noise
    }
    const platform::SoundId id = Sound(Wav(hiss));
    const Channel ch = mixer.Play(id, false);
    mixer.SetGroup(ch, platform::ChannelGroup::Sounds);
    mixer.Update();
    const float open = Energy(sink.last, 0);
    mixer.SetGroupLowpass(platform::ChannelGroup::Sounds, 500.0f, false);
    mixer.Update();
    const float muffled = Energy(sink.last, 0);
    EXPECT_LT(muffled, open * 0.2f);
    // Only its group passes the filter.
    mixer.SetGroup(ch, platform::ChannelGroup::Master);
    mixer.Update();
    EXPECT_GT(Energy(sink.last, 0), open * 0.8f);
}

TEST_F(SoftwareMixerTest, ReverbSendsLeaveATail) {
    const platform::SoundId id = Sound(Wav(Constant(735, 0.5f)));
    const Channel ch = mixer.Play(id, false);
    mixer.SetReverbLevels(ch, -10000, 0);  // all wet
    mixer.Update();
    float tail = 0.0f;
    for (int i = 0; i < 20; ++i) {
        mixer.Update();
        tail += Energy(sink.last, 0) + Energy(sink.last, 1);
    }
    EXPECT_GT(tail, 0.01f);
    platform::NullAudioSink drySink;
    platform::SoftwareMixer dry(drySink);
    const platform::SoundId id2 =
        dry.CreateSound(Wav(Constant(735, 0.5f)).data(), Wav(Constant(735, 0.5f)).size());
    dry.Play(id2, false);
    dry.Update();
    float silence = 0.0f;
    for (int i = 0; i < 20; ++i) {
        dry.Update();
        silence += Energy(drySink.last, 0);
    }
    EXPECT_EQ(silence, 0.0f);
}

// A dying tail is flushed to zero instead of running on in numbers too small
// for the fast path, and the mix hands the caller its own float mode back.
TEST_F(SoftwareMixerTest, ADyingTailNeverLeavesDenormalsAndTheFloatModeIsKept) {
    const platform::SoundId id = Sound(Wav(Constant(735, 0.5f)));
    const Channel ch = mixer.Play(id, false);
    mixer.SetReverbLevels(ch, -10000, 0);
#if defined(__SSE__)
    const unsigned before = _mm_getcsr();
#endif
    int denormals = 0;
    for (int i = 0; i < 600; ++i) {
        mixer.Update();
        for (float v : sink.last) denormals += std::fpclassify(v) == FP_SUBNORMAL;
    }
    EXPECT_EQ(denormals, 0);
#if defined(__SSE__)
    EXPECT_EQ(_mm_getcsr(), before);
#endif
}

// The master bus: a sum of voices that would pass full scale comes out below
// it and still loud, while a mix that stays below the knee, and the mix once
// a loud moment is over, come out exactly as the voices sum.
TEST_F(SoftwareMixerTest, TheMasterLimiterHoldsTheSumBelowFullScaleAndTouchesNothingElse) {
    std::vector<float> tone(22050);  // half a second of a low tone at 0.98, as loud as a made effect
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.98f * std::sin(6.2831853f * 80.0f * i / 44100.0f);
    const platform::SoundId loud = Sound(Wav(tone));
    const platform::SoundId quiet = Sound(Wav(Constant(44100 * 3, 0.4f)));

    // Below the knee: two voices of 0.4 sum to twice what one gives, untouched.
    Channel a = mixer.Play(quiet, false);
    mixer.Update();
    const float one = sink.last[200 * 2];
    EXPECT_NEAR(one, 0.4f, 1e-4f);
    const Channel b = mixer.Play(quiet, false);
    mixer.Update();
    EXPECT_EQ(sink.last[200 * 2], 2.0f * one);
    EXPECT_EQ(sink.last[200 * 2 + 1], 2.0f * one);
    EXPECT_EQ(mixer.TakeLowestMasterGain(), 1.0f);
    mixer.Stop(b);

    // Two loud voices over the quiet one: the sum would peak at 2.36.
    mixer.Play(loud, false);
    mixer.Play(loud, false);
    float peak = 0.0f;
    while (mixer.ActiveVoices() > 1) {
        mixer.Update();
        for (float v : sink.last) peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_LE(peak, platform::Limiter::kCeiling + 1e-5f);  // a float rounding at most
    EXPECT_GT(peak, platform::Limiter::kKnee) << "the loud moment was squashed more than it had to be";
    EXPECT_LT(mixer.TakeLowestMasterGain(), 0.45f);

    // Within a second the quiet voice is back at its own level.
    for (int i = 0; i < 60; ++i) mixer.Update();
    EXPECT_EQ(mixer.MasterGain(), 1.0f);
    EXPECT_EQ(sink.last[200 * 2], one);
    mixer.Stop(a);

    // The curve: the identity up to the knee, then rising toward the ceiling, below full scale.
    float last = 0.0f;
    for (float x : {0.1f, 0.5f, 0.9f, 0.95f, 1.0f, 1.5f, 3.0f, 10.0f, 100.0f}) {
        const float y = platform::Limiter::Curve(x);
        if (x <= platform::Limiter::kKnee) {
            EXPECT_EQ(y, x);
        }
        EXPECT_GE(y, last) << x;
        EXPECT_LE(y, platform::Limiter::kCeiling) << x;
        last = y;
    }
    EXPECT_LT(platform::Limiter::kCeiling, 1.0f);
    EXPECT_GT(platform::Limiter::Curve(1.0f), 0.95f);
}

struct WavDamage {
    const char* what;
    void (*damage)(std::vector<uint8_t>& bytes);
};

TEST(AudioDecode, DamagedWavesAreRefusedWithoutReadingPastThem) {
    const WavDamage cases[] = {
        {"truncated header", [](std::vector<uint8_t>& b) { b.resize(20); }},
        {"no RIFF", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"data chunk longer than the file", [](std::vector<uint8_t>& b) { b[43] = 0x7f; }},
        {"fmt chunk too short", [](std::vector<uint8_t>& b) { b[16] = 4; }},
        {"three channels", [](std::vector<uint8_t>& b) { b[22] = 3; }},
        {"zero rate", [](std::vector<uint8_t>& b) { std::memset(&b[24], 0, 4); }},
        {"24-bit samples", [](std::vector<uint8_t>& b) { b[34] = 24; }},
        {"cut inside the data", [](std::vector<uint8_t>& b) { b.resize(b.size() - 10); }},
    };
    for (const WavDamage& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = Wav(Constant(1000, 0.3f));
        c.damage(bytes);
        // An exact-size copy so that any read past the end is caught by the sanitizer.
        std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        platform::DecodedSound out;
        EXPECT_FALSE(platform::DecodeSound(exact.data(), exact.size(), out));
    }
    platform::DecodedSound good;
    const std::vector<uint8_t> bytes = Wav(Constant(1000, 0.3f), 2, 22050);
    ASSERT_TRUE(platform::DecodeSound(bytes.data(), bytes.size(), good));
    EXPECT_EQ(good.channels, 2);
    EXPECT_EQ(good.rate, 22050);
    EXPECT_EQ(good.Frames(), 500);
}

// Every game of a process makes its sounds from the same bank, and a sound
// decoded once is shared by the mixers made later. Each mixer must still play
// the sound its own bytes hold: a sound differing from an earlier one only in
// its last sample, or in its rate, is a sound of its own, and a damaged copy of
// a sound already made is refused.
TEST(AudioDecode, EachMixerPlaysTheSoundItsOwnBytesHold) {
    std::vector<float> ramp(800);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    std::vector<float> lastChanged = ramp;
    lastChanged.back() = -0.5f;
    const std::vector<uint8_t> original = Wav(ramp);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"the same bytes", original},
        {"the last sample changed", Wav(lastChanged)},
        {"half the rate", Wav(ramp, 1, 22050)},
        {"a cut copy", std::vector<uint8_t>(original.begin(), original.end() - 10)},
        {"the same bytes once more", original},
    };
    // What a mixer of its own renders of the bytes, one voice at full volume;
    // empty when the mixer refuses them.
    auto render = [](const std::vector<uint8_t>& bytes) {
        platform::NullAudioSink sink;
        sink.keepAll = true;
        platform::SoftwareMixer mixer{sink};
        const platform::SoundId id = mixer.CreateSound(bytes.data(), bytes.size());
        if (!id) return std::vector<float>{};
        mixer.Play(id, false);
        for (int step = 0; step < 3; ++step) mixer.Update();
        return sink.all;
    };
    ASSERT_FALSE(render(original).empty());  // made once before the cases, as by an earlier game
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> copy(c.bytes);  // the same content in other memory
        platform::DecodedSound own;
        const bool readable = platform::DecodeSound(copy.data(), copy.size(), own);
        const auto shared = platform::DecodeSoundShared(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(shared != nullptr, readable);
        const std::vector<float> mix = render(c.bytes);
        EXPECT_EQ(mix.empty(), !readable);
        if (!readable) continue;
        EXPECT_EQ(shared->channels, own.channels);
        EXPECT_EQ(shared->rate, own.rate);
        EXPECT_EQ(shared->samples, own.samples);
        EXPECT_EQ(render(copy), mix);
        // Played frame by frame, the voice gives the samples these bytes hold, to the last one.
        platform::NullAudioSink sink;
        sink.keepAll = true;
        platform::SoftwareMixer mixer{sink};
        const platform::SoundId id = mixer.CreateSound(copy.data(), copy.size());
        const Channel ch = mixer.Play(id, false);
        mixer.SetFrequency(ch, static_cast<float>(platform::kAudioRate));
        mixer.Update();
        mixer.Update();
        std::vector<float> left;
        for (size_t i = 0; i < own.samples.size(); ++i) left.push_back(sink.all[i * 2]);
        EXPECT_EQ(left, own.samples);
    }
}

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        const size_t frames = 44100;  // one second
        std::vector<float> pcm(frames * 2);
        for (size_t i = 0; i < frames; ++i)
            pcm[i * 2] = pcm[i * 2 + 1] = 0.4f * std::sin(6.2831853f * 441.0f * i / 44100.0f);
        std::string error;
        std::filesystem::create_directories("Data/Music");
        ASSERT_TRUE(datagen::EncodeOggVorbis(pcm, 44100, 0.2f, 3, "Data/Music/Loop.ogg", error)) << error;
    }
    testing_support::ScratchFolder folder;
    platform::NullAudioSink sink;
    platform::SoftwareMixer mixer{sink};
};

TEST_F(StreamTest, ALoopPlaysOnWithoutAGap) {
    const platform::SoundId id = mixer.OpenStream("Data/Music/Loop.ogg", true);
    ASSERT_TRUE(id);
    EXPECT_EQ(mixer.GetOpenState(id), platform::StreamState::Ready);
    const Channel ch = mixer.Play(id, false);
    sink.keepAll = true;
    for (int i = 0; i < 150; ++i) mixer.Update();  // 2.5 loops
    EXPECT_TRUE(mixer.IsPlaying(ch));
    // A 441 Hz tone has a crest every 100 frames: no window of 200 frames is silent.
    for (size_t start = 0; start + 400 <= sink.all.size(); start += 400) {
        float peak = 0.0f;
        for (size_t i = start; i < start + 400; ++i) peak = std::max(peak, std::fabs(sink.all[i]));
        ASSERT_GT(peak, 0.2f) << "gap at frame " << start / 2;
    }
    EXPECT_NEAR(static_cast<int>(mixer.GetPositionMs(ch)), 500, 20);
}

TEST_F(StreamTest, AStreamPlayedOnceEnds) {
    const platform::SoundId id = mixer.OpenStream("Data/Music/Loop.ogg", false);
    const Channel ch = mixer.Play(id, false);
    int steps = 0;
    while (mixer.IsPlaying(ch) && steps < 200) {
        mixer.Update();
        ++steps;
    }
    EXPECT_EQ(steps, 60);
}

TEST_F(StreamTest, SeeksByMilliseconds) {
    const platform::SoundId id = mixer.OpenStream("Data/Music/Loop.ogg", true);
    const Channel ch = mixer.Play(id, false);
    mixer.SetPositionMs(ch, 750);
    EXPECT_EQ(mixer.GetPositionMs(ch), 750u);
    mixer.Update();
    EXPECT_NEAR(static_cast<int>(mixer.GetPositionMs(ch)), 766, 2);
    mixer.SetPositionMs(ch, 1250);  // past the end of a loop wraps into it
    EXPECT_EQ(mixer.GetPositionMs(ch), 250u);
}

TEST_F(StreamTest, FilesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(platform::FindFileIgnoringCase("Data/Music/Loop.ogg"), "Data/Music/Loop.ogg");
    EXPECT_EQ(platform::FindFileIgnoringCase("data/music/LOOP.OGG"), "Data/Music/Loop.ogg");
    EXPECT_EQ(platform::FindFileIgnoringCase("Data/Music/Other.ogg"), "");
    EXPECT_FALSE(mixer.OpenStream("Data/Music/Other.ogg", true));
    testing_support::WriteText("Data/Music/Broken.ogg", "OggS but not really");
    EXPECT_FALSE(mixer.OpenStream("Data/Music/Broken.ogg", true));
}

}  // namespace
