/*
 * Drives the sound system step by step on the headless backend and checks volume, pan, pitch,
 * random draws, music slots and load errors. A test edits the fixture's context, which the system
 * reads through a callback, builds a system with Make, plays sounds and calls Update to let time
 * pass. Make loads the files on disk at that moment, so changes to the bank have to be written
 * before it. One step is 735 frames, a sixtieth of a second at 44100 Hz. Results are read from the
 * system's fields, from voice handles and from the mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/GameState.h"
#include "tests/engine/SoundTestBank.h"
#include "tests/support/TestSupport.h"

using platform::Channel;
using testing_support::HeadlessTest;
using testing_support::ScratchFolder;

namespace {

// The two coordinates differ and neither is 0, so swapping the axes or forgetting to subtract the
// listener's position changes the results.
constexpr float kCamX = 10.0f, kCamY = 20.0f;

class SoundSystemTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        context.state = STATE_PLAYING;
        // Far above 100, the radius at which positional sounds are cut off, so the iris plays no
        // part unless a test closes it.
        context.irisRadius = 1500.0f;
        context.levelNumber = 1;
        context.cameraX = kCamX;
        context.cameraY = kCamY;
        // Has to precede any Make, since the constructor reads the bank.
        sound_test::WriteBank(sound_test::MakeBank(sound_test::DefaultSounds()));
        // A fixed seed gives the same variants and detunes on every run.
        SeedRandom(1234);
    }
    void TearDown() override {
        // The sound system goes first, while the backend it plays through is still up.
        sounds.reset();
        HeadlessTest::TearDown();
    }
    // Replaces the previous system, so a reference from an earlier Make dangles afterwards. The
    // new system is built before the old one is destroyed, which means both exist for a moment.
    SoundSystem& Make() {
        sounds = std::make_unique<SoundSystem>();
        // Returns a copy of the context at each call, so a change a test makes to it is seen the
        // next time the system reads it.
        sounds->readContext = [this] { return context; };
        return *sounds;
    }
    platform::Audio& Audio() { return backend.GetAudio(); }
    // How many outputs of the shared generator the call drew.
    template <typename F>
    int DrawsDuring(F&& call) {
        // Copies the engine, runs the call, then steps the copy until it equals the engine again.
        // After one draw the states differ at n = 0 and match at n = 1, so the result is 1. More
        // than 7 draws, or a reseed, give -1.
        std::mt19937 before = RandomEngine();
        call();
        for (int n = 0; n < 8; ++n) {
            if (before == RandomEngine()) return n;
            before();
        }
        return -1;
    }

    // Built with the fixture, so it is in place before SetUp writes the bank.
    ScratchFolder folder;
    SoundContext context;
    std::unique_ptr<SoundSystem> sounds;
};

// ---- volume and pan -------------------------------------------------------

struct PointCase {
    // Offsets from the listener in tiles. Where nothing starts, the expected volume and pan are
    // not looked at.
    float dx, dy, sfxVolume;
    bool starts;
    float volume, pan;
};

// With d as the larger of |dx| and |dy|, the volume is sfxVolume x (28 - 1.5 d) / 28, not below 0,
// and the pan is dx / 10 within -1..1. For (3, -12) d is 12, so the volume is 10 / 28 = 0.357 and
// the pan 0.3; the straight-line distance of 12.37 would give 0.337. At 28 tiles a silent voice
// still starts, beyond that none does.
TEST_F(SoundSystemTest, VolumeAndPanFollowTheDistanceRules) {
    const PointCase cases[] = {
        {0, 0, 1.0f, true, 1.0f, 0.0f},                // at the listener: full, centred
        {10, 0, 1.0f, true, (28 - 15) / 28.0f, 1.0f},  // 0.464, pan clamped to 1
        {-3, 0, 1.0f, true, (28 - 4.5f) / 28.0f, -0.3f},
        {1, 0, 1.0f, true, (28 - 1.5f) / 28.0f, 0.1f},         // one tile aside pans 0.1
        {0, 5, 1.0f, true, (28 - 7.5f) / 28.0f, 0.0f},         // straight above: centred
        {3, -12, 1.0f, true, (28 - 18) / 28.0f, 0.3f},         // the larger axis counts
        {1, 0, 0.5f, true, 0.5f * (28 - 1.5f) / 28.0f, 0.1f},  // the effects volume scales it
        {0, 0, 0.25f, true, 0.25f, 0.0f},
        {20, 0, 1.0f, true, 0.0f, 1.0f},  // past 18.67 tiles: silent but started
        {28, 0, 1.0f, true, 0.0f, 1.0f},
        {29, 0, 1.0f, false, 0, 0},  // beyond 28: nothing starts
        {0, -28.5f, 1.0f, false, 0, 0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " sfx " << c.sfxVolume);
        // A new system for each case, because a repeat of the same sound would merge into the
        // voice of the case before.
        SoundSystem& s = Make();
        s.sfxVolume = c.sfxVolume;
        const Channel ch = s.PlaySound("tone.wav", kCamX + c.dx, kCamY + c.dy, false);
        ASSERT_EQ(static_cast<bool>(ch), c.starts);
        if (!c.starts) continue;
        EXPECT_NEAR(Audio().GetVolume(ch), c.volume, 1e-5f);
        EXPECT_NEAR(Audio().GetPan(ch), c.pan, 1e-5f);
        EXPECT_FALSE(Audio().GetPaused(ch));
        // Both start at a value that is not expected, so a call that writes nothing is noticed.
        int32_t direct = 1, room = 1;
        ASSERT_TRUE(Audio().GetReverbLevels(ch, direct, room));
        EXPECT_EQ(direct, 0);
        EXPECT_EQ(room, -1000);
    }
}

TEST_F(SoundSystemTest, NextSoundVolumeScaleAppliesToOnePositionalVoice) {
    SoundSystem& s = Make();
    // Two tiles aside gives 25 / 28 = 0.893, and 0.67 once scaled by 0.75. The three plays use
    // different sounds, so merging can't mix their volumes.
    const float base = (28 - 3) / 28.0f;
    s.SetNextSoundVolumeScale(0.15f);  // 5 x 0.15 = 0.75
    EXPECT_FLOAT_EQ(s.nextSoundVolumeScale, 0.75f);
    // At the listener the scale is neither applied nor used up.
    const Channel atListener = s.PlaySoundAtListener("tone.wav");
    EXPECT_FLOAT_EQ(Audio().GetVolume(atListener), 1.0f);
    EXPECT_FLOAT_EQ(s.nextSoundVolumeScale, 0.75f);
    const Channel scaled = s.PlaySound("long.wav", kCamX + 2, kCamY, false);
    EXPECT_NEAR(Audio().GetVolume(scaled), base * 0.75f, 1e-5f);
    // The positional voice has used the scale up, so it is back at 1 for the next one.
    EXPECT_FLOAT_EQ(s.nextSoundVolumeScale, 1.0f);
    const Channel plain = s.PlaySound("kaboom.wav", kCamX + 2, kCamY, false);
    EXPECT_NEAR(Audio().GetVolume(plain), base, 1e-5f);
    // The factor is kept within 0.5..1.
    s.SetNextSoundVolumeScale(0.01f);
    EXPECT_FLOAT_EQ(s.nextSoundVolumeScale, 0.5f);
    // 3 x 5 = 15 is cut to 1, just as 0.01 x 5 = 0.05 was raised to 0.5.
    s.SetNextSoundVolumeScale(3.0f);
    EXPECT_FLOAT_EQ(s.nextSoundVolumeScale, 1.0f);
}

TEST_F(SoundSystemTest, ClosedIrisLetsOnlyTheListenersSoundsThrough) {
    context.irisRadius = 100.0f;
    SoundSystem& s = Make();
    // An offset of 0.01 tiles is already enough to make the sound positional and subject to the
    // iris.
    EXPECT_FALSE(s.PlaySound("tone.wav", kCamX + 0.01f, kCamY, false));
    EXPECT_TRUE(s.PlaySoundAtListener("tone.wav"));
    // The limit itself still counts as closed: 100 blocks the sound, 101 lets it through.
    context.irisRadius = 101.0f;
    EXPECT_TRUE(s.PlaySound("long.wav", kCamX + 0.01f, kCamY, false));
}

TEST_F(SoundSystemTest, UnknownNamesPlayNothing) {
    SoundSystem& s = Make();
    // Played at the listener's own position, so distance can't be what silences it.
    EXPECT_FALSE(s.PlaySound("nothing.wav", kCamX, kCamY, false));
    EXPECT_FALSE(s.PlaySound(nullptr, kCamX, kCamY, false));
    EXPECT_FALSE(s.PlaySoundAtListener("TONE.WAV"));  // names match exactly
}

// ---- merging ----------------------------------------------------------------

TEST_F(SoundSystemTest, RepeatsWithinFourStepsMergeIntoOneVoice) {
    SoundSystem& s = Make();
    struct Hit {
        float dx;
    } hits[] = {{-4}, {2}, {6}};
    // Expected voice after each hit, by the rule: pan ((n+1) V P + v p) / (n+2), volume min(1, V + v).
    float V = 0, P = 0;
    Channel first;
    for (int i = 0; i < 3; ++i) {
        const float v = (28 - 1.5f * std::fabs(hits[i].dx)) / 28.0f;
        const float p = hits[i].dx * 0.1f;
        const Channel ch = s.PlaySound("kaboom.wav", kCamX + hits[i].dx, kCamY, false);
        if (i == 0) {
            first = ch;
            V = v;
            P = p;
        } else {
            // The number of merges before this one. The second hit has n = 0 and gives a pan of
            // (0.786 x -0.4 + 0.893 x 0.2) / 2 = -0.068; the third has n = 1 and gives (2 x 1 x
            // -0.068 + 0.679 x 0.6) / 3 = 0.090.
            const float n = static_cast<float>(i - 1);
            // The pan is worked out before the volume changes, because the formula weights the old
            // pan by the old volume.
            P = ((n + 1) * V * P + v * p) / (n + 2);
            V = std::min(1.0f, V + v);
        }
        // A merge hands back the handle of the voice that is already playing.
        EXPECT_EQ(ch, first) << "hit " << i;
        EXPECT_NEAR(Audio().GetVolume(ch), V, 1e-5f) << "hit " << i;
        EXPECT_NEAR(Audio().GetPan(ch), P, 1e-5f) << "hit " << i;
    }
    // The first hit starts the voice and isn't counted as a merge.
    EXPECT_EQ(s.FindSound("kaboom.wav")->mergeCount, 2);
    EXPECT_FLOAT_EQ(Audio().GetVolume(first), 1.0f);  // the clamped sum
}

// The offsets are those of the merge test, but each voice keeps its own pan, -0.4 and 0.6 at the
// ends, instead of moving one shared pan.
TEST_F(SoundSystemTest, ForceGivesEachRepeatItsOwnVoice) {
    SoundSystem& s = Make();
    const Channel a = s.PlaySound("kaboom.wav", kCamX - 4, kCamY, true);
    const Channel b = s.PlaySound("kaboom.wav", kCamX + 2, kCamY, true);
    const Channel c = s.PlaySound("kaboom.wav", kCamX + 6, kCamY, true);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying() && c.IsPlaying());
    EXPECT_NEAR(Audio().GetPan(a), -0.4f, 1e-5f);
    EXPECT_NEAR(Audio().GetPan(c), 0.6f, 1e-5f);
}

TEST_F(SoundSystemTest, AVoiceTakesMergesUntilItHasAged) {
    struct Case {
        int steps;
        bool merges;
    } cases[] = {{0, true}, {1, true}, {3, true}, {4, true}, {5, false}, {7, false}};
    // The age limit is inclusive: after 4 steps a repeat still merges, after 5 it gets its own
    // voice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        SoundSystem& s = Make();
        const Channel first = s.PlaySound("long.wav", kCamX + 1, kCamY, false);
        for (int i = 0; i < c.steps; ++i) s.Update();
        const Channel again = s.PlaySound("long.wav", kCamX + 1, kCamY, false);
        EXPECT_EQ(again == first, c.merges);
        // The first voice is still running after 7 steps, or 0.117 s, so its age and not its end
        // is what rules out the merge.
        EXPECT_TRUE(first.IsPlaying());
    }
}

TEST_F(SoundSystemTest, AStoppedVoiceIsNotMergedInto) {
    SoundSystem& s = Make();
    const Channel first = s.PlaySound("long.wav", kCamX + 1, kCamY, false);
    // No step has passed, so the voice is young enough to merge; only the stop can account for the
    // new one.
    first.Stop();
    const Channel second = s.PlaySound("long.wav", kCamX + 1, kCamY, false);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_NE(second, first);
}

// ---- handles ------------------------------------------------------------------

TEST_F(SoundSystemTest, StaleHandlesAreHarmless) {
    SoundSystem& s = Make();
    const Channel old = s.PlaySound("short.wav", kCamX, kCamY, false);
    ASSERT_TRUE(old.IsPlaying());
    // 0.05 s is 2205 frames: three steps of 735 frames play it out.
    s.Update();
    s.Update();
    // Two steps have played 1470 of the 2205 frames. The remaining 735 are exactly the third step,
    // after which the voice is free.
    EXPECT_TRUE(old.IsPlaying());
    s.Update();
    EXPECT_FALSE(old.IsPlaying());
    // The freed voice is reused; the old handle reaches nothing of the new one.
    const Channel fresh = s.PlaySound("long.wav", kCamX, kCamY, false);
    // The voice index is the same but the handles differ, so a handle has to identify more than
    // the index. With the index alone, the old handle would now control the new sound.
    ASSERT_EQ(fresh.Index(), old.Index());
    ASSERT_NE(fresh, old);
    old.SetVolume(0.1f);
    old.SetPan(-1.0f);
    old.SetPaused(true);
    old.Stop();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(fresh.GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.GetPan(), 0.0f);
    EXPECT_FALSE(fresh.GetPaused());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_FLOAT_EQ(old.GetVolume(), 0.0f);
    // A default handle refers to no voice; querying or stopping it does nothing.
    EXPECT_FALSE(Channel{}.IsPlaying());
    Channel{}.Stop();
}

// ---- random draws -------------------------------------------------------------

struct DrawCase {
    const char* name;
    float dx, dy;
    float iris;
    // Exact counts matter because the generator is shared: one draw more or less shifts each later
    // result taken from it.
    int draws;
};

TEST_F(SoundSystemTest, PlaySoundDrawsOnlyWhereTheRulesSay) {
    const DrawCase cases[] = {
        {"kaboom.wav", 3, 0, 1500, 1},   // positional with pitch variation: the detune
        {"kaboom.wav", 0, 0, 1500, 0},   // at the listener: never detuned
        {"tone.wav", 3, 0, 1500, 0},     // no pitch variation
        {"kaboom.wav", 29, 0, 1500, 0},  // out of range: returns first
        {"kaboom.wav", 3, 0, 50, 0},     // the closed iris returns first
        {"nothing.wav", 3, 0, 1500, 0},
        {"worm_contact.wav", 3, 0, 1500, 2},  // the variant, then the detune
        {"boulderhit.wav", 3, 0, 1500, 2},
        {"boulderhit.wav", 0, 0, 1500, 1},  // the variant only
        {"boulderhit.wav", 40, 0, 1500, 0},
    };
    // The last row shows the order of the checks: at 40 tiles not even the variant is drawn, so
    // the range is tested before the variant is chosen.
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name + std::string(" dx ") + std::to_string(c.dx) + " iris " + std::to_string(c.iris));
        context.irisRadius = c.iris;
        // Rebuilt for each case, as a repeat that merged would draw nothing and hide the rule
        // under test.
        SoundSystem& s = Make();
        EXPECT_EQ(DrawsDuring([&] { s.PlaySound(c.name, kCamX + c.dx, kCamY + c.dy, false); }), c.draws);
    }
}

TEST_F(SoundSystemTest, AMergedRepeatDrawsNothing) {
    SoundSystem& s = Make();
    s.PlaySound("kaboom.wav", kCamX + 3, kCamY, false);
    // Merging leaves the running voice's pitch alone, so no detune is drawn. The forced repeat
    // below gets a new voice and with it one draw.
    EXPECT_EQ(DrawsDuring([&] { s.PlaySound("kaboom.wav", kCamX + 5, kCamY, false); }), 0);
    EXPECT_EQ(DrawsDuring([&] { s.PlaySound("kaboom.wav", kCamX + 5, kCamY, true); }), 1);
}

TEST_F(SoundSystemTest, DetuneIsTheDrawModuloRange) {
    SoundSystem& s = Make();
    // Working on a copy shows the coming draw without using it up.
    std::mt19937 copy = RandomEngine();
    const uint32_t draw = copy();
    const Channel ch = s.PlaySound("kaboom.wav", kCamX - 7, kCamY, false);
    // The remainder by 8001 runs from 0 to 8000, so the detune runs from -4000 to 4000 Hz. It is
    // cast to int before the subtraction, since an unsigned 0 - 4000 would wrap to a huge number.
    const float expected = 44100.0f + static_cast<float>(static_cast<int>(draw % 8001) - 4000);
    EXPECT_FLOAT_EQ(Audio().GetFrequency(ch), expected);
    EXPECT_EQ(Audio().GetGroup(ch), platform::ChannelGroup::Sounds);
    const Channel centred = s.PlaySoundAtListener("tone.wav");
    EXPECT_FLOAT_EQ(Audio().GetFrequency(centred), 44100.0f);
    // A sound at the listener goes to the master group, while a positional one goes to the sounds
    // group.
    EXPECT_EQ(Audio().GetGroup(centred), platform::ChannelGroup::Master);
}

TEST_F(SoundSystemTest, VariantsFollowTheirDraw) {
    // r = draw % 3 for the worm's contact, draw & 3 for the boulder.
    for (int i = 0; i < 12; ++i) {
        // Only the variant that was played may have a channel, so voices from the round before
        // must not linger in the records.
        SoundSystem& s = Make();
        std::mt19937 copy = RandomEngine();
        const uint32_t r = copy();
        s.PlaySound("boulderhit.wav", kCamX + 1, kCamY, false);
        const char* names[4] = {"boulderhit.wav", "boulderhit2.wav", "boulderhit3.wav", "boulderhit4.wav"};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(static_cast<bool>(s.FindSound(names[k])->channel), k == static_cast<int>(r & 3));
        // Copied again, because the boulder has used two draws by now, one for the variant and one
        // for the detune. A draw of 7 would pick variant 7 % 3 = 1, worm_contact2.wav.
        copy = RandomEngine();
        const uint32_t w = copy();
        s.PlaySound("worm_contact.wav", kCamX + 1, kCamY, false);
        const char* worms[3] = {"worm_contact.wav", "worm_contact2.wav", "worm_contact3.wav"};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(static_cast<bool>(s.FindSound(worms[k])->channel), k == static_cast<int>(w % 3));
    }
}

// ---- per-step rules --------------------------------------------------------------

TEST_F(SoundSystemTest, DuckingSparesTheFadeOutVoice) {
    SoundSystem& s = Make();
    const Channel fade = s.PlaySoundAtListener("fadeout.wav");
    const Channel other = s.PlaySound("long.wav", kCamX + 2, kCamY, false);
    EXPECT_EQ(s.sparedChannel, fade.Index());
    // Two tiles aside, 25 / 28 = 0.893. Each step of loading takes off 0.025, which leaves 0.793
    // after the four steps.
    const float start = other.GetVolume();
    context.state = STATE_LOADING;
    s.sfxMuffle = 0.12f;
    for (int i = 1; i <= 4; ++i) {
        s.Update();
        EXPECT_NEAR(other.GetVolume(), std::max(0.0f, start - 0.025f * i), 1e-5f);
        EXPECT_FLOAT_EQ(fade.GetVolume(), 1.0f);
    }
    // The muffle has to lose 0.12 in four steps, at least 0.03 a step on average, against 0.01 a
    // step during play.
    EXPECT_FLOAT_EQ(s.sfxMuffle, 0.0f);
    // The fade to the game over keeps the sounds.
    context.state = STATE_LEVEL_FADE_OUT;
    context.subState = SUB_TO_GAMEOVER;
    const float kept = other.GetVolume();
    s.Update();
    // Ordinary ducking would have taken another 0.025 in this step.
    EXPECT_FLOAT_EQ(other.GetVolume(), kept);
}

TEST_F(SoundSystemTest, MuffleSetsTheEffectsCutoffAndDecays) {
    SoundSystem& s = Make();
    s.sfxMuffle = 0.5f;
    s.Update();
    EXPECT_NEAR(s.sfxMuffle, 0.49f, 1e-6f);
    // Less than one step of 0.01, so the decay has to stop at exactly 0 and not go negative.
    s.sfxMuffle = 0.005f;
    s.Update();
    EXPECT_EQ(s.sfxMuffle, 0.0f);
    // Outside the play states nothing decays.
    context.state = STATE_MAINMENU;
    s.sfxMuffle = 0.3f;
    s.Update();
    EXPECT_FLOAT_EQ(s.sfxMuffle, 0.3f);
}

TEST_F(SoundSystemTest, ReverbIsChosenByAreaAndState) {
    // Rows with several flags fix the precedence: the worm level wins over the mothership (level
    // 10, preset 6), the mothership over the city of gold (level 11, preset 7), and level 4
    // ignores all three. Menu, pause and level 21 give -1, no area preset.
    struct Case {
        int32_t state, level;
        bool worm, mother, gold;
        int preset;
    } cases[] = {
        {STATE_PLAYING, 1, false, false, false, 0},   {STATE_PLAYING, 4, true, true, true, 0},
        {STATE_PLAYING, 5, false, false, false, 1},   {STATE_PLAYING, 9, false, false, false, 2},
        {STATE_PLAYING, 13, false, false, false, 3},  {STATE_PLAYING, 20, false, false, false, 4},
        {STATE_PLAYING, 14, false, false, true, 5},   {STATE_PLAYING, 10, true, true, false, 6},
        {STATE_PLAYING, 11, false, true, true, 7},    {STATE_LOBBY, 17, false, false, false, 1},
        {STATE_TUNNEL, 9, false, false, false, 2},    {STATE_DEATHMATCH, 13, false, false, false, 3},
        {STATE_MAINMENU, 1, false, false, false, -1}, {STATE_PAUSED, 9, false, false, false, -1},
        {STATE_PLAYING, 21, false, false, false, -1},
    };
    // One system serves all the rows, so the change from a preset back to -1 is tested as well.
    SoundSystem& s = Make();
    EXPECT_EQ(s.currentReverb, -1);
    for (const Case& c : cases) {
        context.state = c.state;
        context.levelNumber = c.level;
        context.wormLevel = c.worm;
        context.mothership = c.mother;
        context.cityOfGold = c.gold;
        s.UpdateReverb();
        EXPECT_EQ(s.currentReverb, c.preset) << "state " << c.state << " level " << c.level;
    }
}

TEST_F(SoundSystemTest, TheAreasReverbShapesTheTail) {
    // Preset 0 (the mines here) a short room, preset 2 (the ice caves) a long hall.
    std::string reverb;
    // The loader wants eight presets, so all are written. They differ only in the decay, 3.5 for
    // preset 2 and 0.3 for the others.
    for (int p = 0; p < 8; ++p) {
        const char* decay = p == 2 ? "3.5" : "0.3";
        reverb += "p\n-500 -100 0\n" + std::string(decay) + " 0.9 -600 0.01 0 0.02\n5000 250 100 100\n";
    }
    sound_test::WriteBank(sound_test::MakeBank(sound_test::DefaultSounds()), reverb);
    auto tailAfter = [&](int level) {
        context.levelNumber = level;
        SoundSystem& s = Make();
        // A step before the sound, so that the area's reverb is already chosen when the sound
        // starts.
        s.Update();
        s.PlaySound("kaboom.wav", kCamX + 1, kCamY, false);
        for (int i = 0; i < 31 + 30; ++i) s.Update();  // the 0.5 s sound, then half a second more
        // Sums the squares of the samples over ten steps, taking the sink's latest block after
        // each one. The dry sound has ended by then, so what is left is the reverb tail.
        float energy = 0.0f;
        for (int i = 0; i < 10; ++i) {
            s.Update();
            for (float v : backend.audioSink.last) energy += v * v;
        }
        return energy;
    };
    // Declarators are evaluated from left to right, so the ice system is built last and is the one
    // whose preset is checked next.
    const float mines = tailAfter(1), ice = tailAfter(9);
    EXPECT_EQ(sounds->currentReverb, 2);
    EXPECT_GT(ice, 20.0f * mines);
    // If the mines were wholly silent, the ratio alone would accept any tiny value, so the ice
    // tail also needs a level of its own.
    EXPECT_GT(ice, 0.01f);
}

TEST_F(SoundSystemTest, WaterAmbienceFollowsTheLakeAndTheView) {
    SoundSystem& s = Make();
    context.lakeLevel = true;
    context.cameraY = 50.0f;
    s.Update();
    ASSERT_TRUE(s.ambientVoice.IsPlaying());
    s.Update();
    // 1.75 - 0.5 = 1.25, whose cube of 1.95 is cut to full volume. With the camera at 120 the cube
    // is 0.55 ^ 3 = 0.166.
    const float depth = 1.75f - 0.01f * 50.0f;
    EXPECT_NEAR(s.ambientVoice.GetVolume(), std::min(1.0f, depth * depth * depth), 1e-5f);
    context.cameraY = 120.0f;
    s.Update();
    EXPECT_NEAR(s.ambientVoice.GetVolume(), std::pow(1.75f - 1.2f, 3.0f), 1e-5f);
    // Kept aside, because the system clears its own handle when the ambience stops and the voice
    // still has to be checked then.
    const Channel water = s.ambientVoice;
    context.state = STATE_LOADING;  // left alone while the level changes
    s.Update();
    EXPECT_EQ(s.ambientVoice, water);
    context.state = STATE_PLAYING;
    context.lakeLevel = false;
    s.Update();
    EXPECT_FALSE(water.IsPlaying());
    EXPECT_FALSE(s.ambientVoice);
}

// ---- music -----------------------------------------------------------------------

class MusicTest : public SoundSystemTest {
protected:
    // The base set-up comes first, then the streams are added. Area and Drums are both 2 s long,
    // so they can loop together, while Shop lasts 1 s.
    void SetUp() override {
        SoundSystemTest::SetUp();
        sound_test::WriteMusic("Area.ogg", 2.0f, 220.0f);
        sound_test::WriteMusic("Drums.ogg", 2.0f, 110.0f);
        sound_test::WriteMusic("Shop.ogg", 1.0f, 330.0f);
    }
    // Counts the steps until the flag drops. The flag is a reference into the slot, so each round
    // sees what Update has just written; the cap of 1000 ends the loop if the fade never does.
    static int StepsWhile(SoundSystem& s, const uint8_t& flag) {
        int steps = 0;
        while (flag && steps < 1000) {
            s.Update();
            ++steps;
        }
        return steps;
    }
};

TEST_F(MusicTest, FadesTakeTheStepsTheirRatesImply) {
    struct Case {
        float musicVolume;
        int fadeIn, fadeOut;
    } cases[] = {
        {0.76f, 31, 77},  // 0.025 up per step; 0.01 down, a hair above 0 after 76
        {1.0f, 33, 81},   // 1.24 x 0.025 and 1.24 x 0.01
        {0.5f, 28, 68},
    };
    // A fade takes the volume divided by its rate, rounded up. The last row fits a factor of 0.74:
    // 0.5 / (0.74 x 0.025) = 27.03 gives 28 steps up, and 0.5 / (0.74 x 0.01) = 67.6 gives 68
    // down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicVolume);
        SoundSystem& s = Make();
        s.musicVolume = c.musicVolume;
        ASSERT_EQ(s.PlayMusic(0, "Area.ogg", true, true, false), 0);
        EXPECT_EQ(s.musicSlots[0].level, 0.0f);
        EXPECT_EQ(StepsWhile(s, s.musicSlots[0].fadingIn), c.fadeIn);
        EXPECT_FLOAT_EQ(s.musicSlots[0].level, c.musicVolume);
        ASSERT_TRUE(s.musicSlots[0].channel.IsPlaying());
        s.FadeOutAllMusic();
        // The name goes as soon as the fade begins, while the voice and its stream last until the
        // level reaches 0.
        EXPECT_EQ(s.musicSlots[0].name[0], '\0');
        EXPECT_EQ(StepsWhile(s, s.musicSlots[0].fadingOut), c.fadeOut);
        EXPECT_FALSE(s.musicSlots[0].channel.IsPlaying());  // released at 0
        EXPECT_EQ(s.musicSlots[0].stream, 0);
    }
}

TEST_F(MusicTest, StartsWhenReadyAndIsHeard) {
    SoundSystem& s = Make();
    ASSERT_EQ(s.PlayMusic(0, "Area.ogg", false, true, false), 0);
    // PlayMusic only opens the stream and marks the slot; the voice itself starts in the next
    // Update.
    EXPECT_EQ(s.musicSlots[0].pendingStart, 1);
    EXPECT_FLOAT_EQ(s.musicSlots[0].level, s.musicVolume);
    s.Update();
    EXPECT_EQ(s.musicSlots[0].pendingStart, 0);
    const Channel voice = s.musicSlots[0].channel;
    ASSERT_TRUE(voice.IsPlaying());
    EXPECT_EQ(Audio().GetGroup(voice), platform::ChannelGroup::Music);
    int32_t direct = 1, room = 1;
    Audio().GetReverbLevels(voice, direct, room);
    EXPECT_EQ(room, -10000);  // music is dry
    // One more step, so that the sink's latest block was mixed with the voice already running.
    s.Update();
    float energy = 0.0f;
    for (float v : backend.audioSink.last) energy += v * v;
    EXPECT_GT(energy, 1.0f);
    // The same name again changes nothing; a new name restarts the slot.
    EXPECT_EQ(s.PlayMusic(0, "Area.ogg", true, true, false), 0);
    EXPECT_EQ(s.musicSlots[0].channel, voice);
    // The repeated call asked for a fade in, but with the name unchanged that request is ignored
    // too.
    EXPECT_EQ(s.musicSlots[0].fadingIn, 0);
    EXPECT_EQ(s.PlayMusic(0, "Shop.ogg", true, true, false), 0);
    // A new name cuts the old voice at once, with no fade out.
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(s.musicSlots[0].fadingIn, 1);
    EXPECT_STREQ(s.musicSlots[0].name, "Shop.ogg");
}

TEST_F(MusicTest, AMissingStreamIsSilentNotFatal) {
    SoundSystem& s = Make();
    // Failure is a negative result: for a file that isn't there, for a name too long for the slot,
    // and for slot 4, since the slots run from 0 to 3.
    EXPECT_LT(s.PlayMusic(1, "Nowhere.ogg", true, true, false), 0);
    EXPECT_EQ(s.musicSlots[1].stream, 0);
    EXPECT_EQ(s.musicSlots[1].pendingStart, 0);
    // Runs on for 40 steps to show that the failed request doesn't start a voice later.
    for (int i = 0; i < 40; ++i) s.Update();
    EXPECT_FALSE(s.musicSlots[1].channel.IsPlaying());
    EXPECT_LT(s.PlayMusic(1, "a-name-far-too-long-for-the-slot.ogg", false, true, false), 0);
    EXPECT_LT(s.PlayMusic(4, "Area.ogg", false, true, false), 0);
    // An empty name only stops the slot.
    ASSERT_EQ(s.PlayMusic(0, "Area.ogg", false, true, false), 0);
    s.Update();
    const Channel voice = s.musicSlots[0].channel;
    EXPECT_EQ(s.PlayMusic(0, "", false, true, false), 0);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(s.musicSlots[0].pendingStart, 0);
}

TEST_F(MusicTest, NamesMatchWithoutRegardToCase) {
    SoundSystem& s = Make();
    // The file was written as Area.ogg, so a plain open of this name would fail on a
    // case-sensitive file system. Effect names, in contrast, have to match exactly.
    ASSERT_EQ(s.PlayMusic(0, "area.ogg", false, true, false), 0);
    s.Update();
    EXPECT_TRUE(s.musicSlots[0].channel.IsPlaying());
}

TEST_F(MusicTest, TheDrumLayerIsKeptInStepWithSlotZero) {
    SoundSystem& s = Make();
    ASSERT_EQ(s.PlayMusic(0, "Area.ogg", false, true, false), 0);
    ASSERT_EQ(s.PlayMusic(3, "Drums.ogg", false, true, false), 0);
    s.Update();
    s.Update();
    // Pushes the layer well ahead of slot 0; a single step has to bring it back to within 100 ms.
    Audio().SetPositionMs(s.musicSlots[3].channel, 1500);
    s.Update();
    // Cast to int so that the difference can be negative before abs is taken.
    const int main = static_cast<int>(Audio().GetPositionMs(s.musicSlots[0].channel));
    const int layer = static_cast<int>(Audio().GetPositionMs(s.musicSlots[3].channel));
    EXPECT_LE(std::abs(main - layer), 100);
    // Both loops run past their end and stay together.
    for (int i = 0; i < 150; ++i) s.Update();
    // 150 steps are 2.5 s and the loops 2 s, so both have wrapped once and their positions can be
    // compared directly.
    EXPECT_TRUE(s.musicSlots[0].channel.IsPlaying());
    EXPECT_LE(std::abs(static_cast<int>(Audio().GetPositionMs(s.musicSlots[0].channel)) -
                       static_cast<int>(Audio().GetPositionMs(s.musicSlots[3].channel))),
              100);
    EXPECT_FLOAT_EQ(s.musicSlots[3].channel.GetVolume(), s.musicVolume);
}

TEST_F(MusicTest, SlotZeroKeepsRunningSilentlyUnderTheDrumLayer) {
    SoundSystem& s = Make();
    ASSERT_EQ(s.PlayMusic(0, "Area.ogg", false, true, false), 0);
    ASSERT_EQ(s.PlayMusic(3, "Drums.ogg", false, true, false), 0);
    s.Update();
    MusicSlot& melody = s.musicSlots[0];
    melody.fadingOut = 1;  // as gameplay fades a slot: out, no release
    melody.releaseWhenSilent = 0;
    for (int i = 0; i < 80; ++i) s.Update();
    EXPECT_EQ(melody.level, 0.0f);
    // Not paused, so the layer stays in step with it; and its level is left at 0.
    EXPECT_FALSE(melody.channel.GetPaused());
    // A paused or released melody would leave the layer with no position to follow, so silence
    // here means level 0 on a running voice.
    EXPECT_TRUE(melody.channel.IsPlaying());
    s.Update();
    EXPECT_EQ(melody.level, 0.0f);
    // Without the layer the same fade pauses the slot.
    s.StopAllMusic();
    EXPECT_EQ(s.musicSlots[3].name[0], '\0');
    EXPECT_NE(s.musicSlots[3].stream, 0);  // the streams are kept
    ASSERT_EQ(s.PlayMusic(1, "Shop.ogg", false, true, false), 0);
    s.Update();
    // Only the fade flag is set, so the voice is paused and not released, and its handle can still
    // be asked.
    s.musicSlots[1].fadingOut = 1;
    for (int i = 0; i < 80; ++i) s.Update();
    EXPECT_TRUE(s.musicSlots[1].channel.GetPaused());
}

TEST_F(MusicTest, PauseDarkensTheMusicStepByStep) {
    SoundSystem& s = Make();
    ASSERT_EQ(s.PlayMusic(0, "Area.ogg", false, true, false), 0);
    s.Update();
    ASSERT_TRUE(s.musicLowpass);
    context.state = STATE_PAUSED;
    for (int i = 1; i <= 10; ++i) {
        s.Update();
        // The cutoff climbs by 100 a step, reaches 800 at step 8 and stays there for steps 9 and
        // 10.
        EXPECT_FLOAT_EQ(s.musicCutoff, std::min(800.0f, 100.0f * i));
    }
    context.state = STATE_PLAYING;
    for (int i = 1; i <= 8; ++i) {
        s.Update();
        EXPECT_FLOAT_EQ(s.musicCutoff, 800.0f - 100.0f * i);
    }
    s.Update();
    // One step beyond the end of the way down shows that the cutoff stops at 0.
    EXPECT_FLOAT_EQ(s.musicCutoff, 0.0f);
}

TEST_F(MusicTest, CrossfadeToTheActionMusic) {
    SoundSystem& s = Make();
    ASSERT_EQ(s.PlayMusic(0, "Area.ogg", false, true, false), 0);
    // The last argument starts the voice paused, so it is ready to come in when the crossfade asks
    // for it.
    ASSERT_EQ(s.PlayMusic(2, "Shop.ogg", false, true, true), 0);
    s.Update();
    const Channel action = s.musicSlots[2].channel;
    EXPECT_TRUE(action.GetPaused());  // started paused
    s.CrossfadeToMusicSlot2();
    EXPECT_EQ(s.currentMusicSlot, 2);
    EXPECT_FALSE(action.GetPaused());
    // 120 steps outlast the longest fade in the fade table above, 81 steps.
    for (int i = 0; i < 120; ++i) s.Update();
    EXPECT_FLOAT_EQ(s.musicSlots[2].level, s.musicVolume);
    EXPECT_EQ(s.musicSlots[0].level, 0.0f);
    EXPECT_TRUE(s.musicSlots[0].channel.GetPaused());  // faded out without release
    EXPECT_STREQ(s.musicSlots[0].name, "Area.ogg");
    // Acts on the slot the crossfade made current, slot 2.
    s.SetCurrentMusicLevel(0.3f);
    EXPECT_FLOAT_EQ(s.musicSlots[2].level, 0.3f);
    // In the main menu the action music fades away.
    context.state = STATE_MAINMENU;
    s.Update();
    EXPECT_EQ(s.musicSlots[2].fadingOut, 1);
}

TEST_F(MusicTest, WobbleDetunesTheMusicUntilSlotZeroRestarts) {
    SoundSystem& s = Make();
    ASSERT_EQ(s.PlayMusic(0, "Area.ogg", false, true, false), 0);
    s.Update();
    s.wobbleActive = 1;
    for (int i = 0; i < 100; ++i) s.Update();
    // 100 steps of 0.00025 make 0.025.
    EXPECT_NEAR(s.wobble, 0.025f, 1e-4f);
    // The pitch is set before the step raises the wobble, so it lags by one increment: 44100 x (1
    // - 0.02475) = 43008.5 Hz.
    EXPECT_NEAR(Audio().GetFrequency(s.musicSlots[0].channel), 44100.0f * (1 - (s.wobble - 0.00025f)), 0.5f);
    ASSERT_EQ(s.PlayMusic(0, "Shop.ogg", false, true, false), 0);
    s.Update();
    EXPECT_EQ(s.wobbleActive, 0);
    EXPECT_EQ(s.wobble, 0.0f);
}

// ---- damaged data ------------------------------------------------------------------

struct DamageCase {
    const char* what;
    void (*damage)(sound_test::BankFiles& files, std::string& reverb);
    // The form with a colon, allsounds.wad:, can't match a message about allsounds.wad.wix, so a
    // complaint about the wrong file fails the test.
    const char* messagePart;
};

TEST_F(SoundSystemTest, DamagedDataIsAClearFatalError) {
    const DamageCase cases[] = {
        {"offset past the end",
         [](sound_test::BankFiles& f, std::string&) {
             f.index += "";
             // The first lone 0 in the index is the offset of the first sound, which begins the
             // bank.
             f.index.replace(f.index.find(" 0 "), 3, " 99999999 ");
         },
         "allsounds.wad:"},
        {"length past the end",
         [](sound_test::BankFiles& f, std::string&) {
             // Takes the line after the header and replaces its last number, the length, with the
             // size of the whole bank plus 1, which is too long from any offset.
             const size_t line = f.index.find('\n') + 1;
             const size_t end = f.index.find('\n', line);
             const size_t space = f.index.rfind(' ', end);
             f.index.replace(space + 1, end - space - 1, std::to_string(f.wad.size() + 1));
         },
         "allsounds.wad:"},
        {"negative offset",
         [](sound_test::BankFiles& f, std::string&) { f.index.replace(f.index.find(" 0 "), 3, " -5 "); },
         "allsounds.wad.wix"},
        {"overlong list name",
         [](sound_test::BankFiles& f, std::string&) { f.list.replace(0, 8, std::string(40, 'x') + ".wav"); },
         "soundlist.dat"},
        {"index shorter than the list",
         [](sound_test::BankFiles& f, std::string&) {
             // Starting at size - 2 skips the final newline, so the search finds the one before
             // the last line. The resize drops that line and keeps the newline ahead of it.
             f.index.resize(f.index.rfind('\n', f.index.size() - 2) + 1);
         },
         "allsounds.wad.wix"},
        {"index longer than the list",
         [](sound_test::BankFiles& f, std::string&) {
             // The same cut on the list, which leaves the index with one entry too many.
             f.list.resize(f.list.rfind('\n', f.list.size() - 2) + 1);
         },
         "allsounds.wad.wix"},
        {"index without header", [](sound_test::BankFiles& f, std::string&) { f.index = "X"; },
         "allsounds.wad.wix"},
        {"list number missing",
         [](sound_test::BankFiles& f, std::string&) {
             f.list.replace(f.list.find(" -1000 0"), 8, " -1000 z");
         },
         "soundlist.dat"},
        {"not a sound",
         [](sound_test::BankFiles& f, std::string&) {
             // Overwrites the 12 bytes that open a WAV file, the RIFF and WAVE tags with the size
             // between them, in the first sound.
             for (size_t i = 0; i < 12; ++i) f.wad[i] = 'q';
         },
         "allsounds.wad:"},
        {"chunk running past its slice",
         [](sound_test::BankFiles& f, std::string&) {
             // In the plain 44-byte WAV header, bytes 40 to 43 hold the length of the data chunk,
             // low byte first. These three bytes make it at least 8388607, far more than the slice
             // holds.
             f.wad[40] = '\xff';
             f.wad[41] = '\xff';
             f.wad[42] = '\x7f';
         },
         "allsounds.wad:"},
        {"seven reverb presets",
         [](sound_test::BankFiles&, std::string& r) { r = sound_test::ReverbText(7); }, "reverbsettings.dat"},
        {"reverb value not a number",
         [](sound_test::BankFiles&, std::string& r) { r.replace(r.find("1.5"), 3, "x.5"); },
         "reverbsettings.dat"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that one kind of damage doesn't carry over to the next.
        sound_test::BankFiles files = sound_test::MakeBank(sound_test::DefaultSounds());
        std::string reverb = sound_test::ReverbText();
        c.damage(files, reverb);
        sound_test::WriteBank(files, reverb);
        try {
            // A fatal error arrives here as an exception, so the line after this one is reached
            // only if the damage went unnoticed.
            Make();
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalErrorException& e) {
            EXPECT_NE(e.message.find(c.messagePart), std::string::npos) << e.message;
        }
    }
}

TEST_F(SoundSystemTest, MoreThan256SoundsAreRefused) {
    std::vector<sound_test::BankSound> many;
    // 257 sounds are one too many. The message has to name both the file and the limit.
    for (int i = 0; i < 257; ++i) many.push_back({"s" + std::to_string(i) + ".wav", 0.01f, 0, -1000, 0});
    sound_test::WriteBank(sound_test::MakeBank(many));
    try {
        Make();
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalErrorException& e) {
        EXPECT_NE(e.message.find("soundlist.dat"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find("256"), std::string::npos) << e.message;
    }
    many.pop_back();
    sound_test::WriteBank(sound_test::MakeBank(many));
    // Exactly 256 still load, so the limit is inclusive.
    EXPECT_EQ(Make().soundCount, 256);
}

TEST_F(SoundSystemTest, MissingFilesAreFatalWithTheirMessages) {
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"Data/Sounds/allsounds.wad", "Error opening sound data."},
        {"Data/Sounds/soundlist.dat", "Error opening sound list."},
        {"Data/Sounds/allsounds.wad.wix", "Error opening sound info."},
        {"Data/Sounds/reverbsettings.dat", "Error loading reverb settings."},
    };
    for (const Case& c : cases) {
        // Writes the full set again, since the case before removed one of its files.
        sound_test::WriteBank(sound_test::MakeBank(sound_test::DefaultSounds()));
        std::filesystem::remove(c.file);
        try {
            Make();
            ADD_FAILURE() << c.file;
        } catch (const FatalErrorException& e) {
            // The whole text is compared here, while the damage test looks only for a part of it.
            EXPECT_EQ(e.message, c.message);
        }
    }
}

// A plain TEST without the headless fixture, so no backend is set up for it. Playing still returns
// a valid handle although there is no device to hear it on.
TEST(SoundSystemStandalone, RunsSilentlyWithoutABackend) {
    ScratchFolder folder;
    sound_test::WriteBank(sound_test::MakeBank(sound_test::DefaultSounds()));
    SoundSystem s;
    s.readContext = [] {
        SoundContext c;
        // Only the state is set. The sound plays at the listener, so the iris and the camera
        // position don't matter.
        c.state = STATE_PLAYING;
        return c;
    };
    EXPECT_FALSE(s.GetAudio().HasDevice());
    EXPECT_TRUE(s.PlaySoundAtListener("tone.wav"));
    s.Update();
    // The destructor still runs after this, so it has to cope with a system that is already shut
    // down.
    s.Shutdown();
    EXPECT_EQ(s.soundCount, 0);
}

}  // namespace
