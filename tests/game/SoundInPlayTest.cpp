// A minute of level 1 heard through the real sound path: the level generated
// from a fixed seed, a player on pad 0 read by the real InputManager walking,
// jumping, whipping and dropping a bomb, and the headless backend's mixer
// rendering every step into its sink. The checks read the mixer's rendered
// output, the music slot's live voice and the voices the bank records start.
// A bomb going off over the music is the loudest moment of the minute: what
// the mixer renders then stays below full scale and is still loud, and the
// master limiter that keeps it there leaves the rest of the minute alone. One
// bomb's blast is heard on one voice of each of its two sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "creatures/EntityPlayer.h"
#include "engine/SoundSystem.h"
#include "game/EntityType.h"
#include "game/PlayerRecord.h"
#include "platform/audio/Limiter.h"
#include "tests/game/RunFixture.h"
#include "tests/support/PadButtons.h"

namespace {

constexpr int kMinute = 3600;    // steps of play at 60 per second
constexpr int kBlastSteps = 60;  // the loudest second of a blast
constexpr int kBlastTail = 180;  // the limiter is back at rest within three seconds of a blast

// The sounds the scripted actions play and what starts each.
constexpr const char* kActionSounds[] = {
    "jump.wav",        // a jump off the ground
    "whip.wav",        // a swing of the whip
    "throw_item.wav",  // the bomb let go
    "bomb_timer.wav",  // its fuse ticking
    "kaboom.wav",      // its blast
};

// The tracks level 1 may open with: the first level of a fresh run, or one of
// the mines' own.
constexpr const char* kLevelOneTracks[] = {"adventure.ogg", "A01_A.ogg", "A01_B.ogg", "A01_C.ogg",
                                           "A01_egg.ogg"};

class SoundInPlay : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        testing_support::LinkGeneratedData("Music");
    }

    platform::PadState& Pad() { return backend.input.Pad(0); }
    SoundSystem& Sounds() { return *game().soundSystem; }
    platform::Audio& Mixer() { return Sounds().GetAudio(); }
    platform::SoftwareMixer& BackendMixer() { return *backend.audio; }
    EntityPlayer* Hero() { return game().players[0]; }

    // Into level 1 from the loader, until the iris has opened on the player.
    void EnterLevelOne() {
        StartRun();
        while (steps < kMinute && !(game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen)) Step();
        ASSERT_EQ(game().state, STATE_PLAYING);
        ASSERT_EQ(game().levelNumber, 1);
        ASSERT_NE(Hero(), nullptr);
        ASSERT_NE(game().soundSystem, nullptr);
        // The game plays through the backend's own mixer, the one whose steps the sink keeps.
        ASSERT_EQ(&Mixer(), backend.audio.get());
        for (const char* name : kActionSounds) lastVoice[name] = Sounds().FindSound(name)->channel;
    }
    void Step() {
        game().Step();
        ui().EaseFadeOverlay();
        ++steps;
    }

    // The pad button the player's own pad map gives an action.
    void HoldAction(int32_t action, bool down) {
        const int32_t button = Hero()->input->padMap[action - BUTTON_WHIP];
        if (!testing_support::SetPadButton(Pad(), button, down))
            FAIL() << "action " << action << " on pad button " << button;
    }

    // The player's pad through one cycle of four seconds: a walk right, a
    // jump, a whip, a walk back left, a jump and a whip. The bomb is let go
    // once, facing right after a walk right, so the walk back left takes the
    // player away from the blast. Like a player, the script presses an action
    // when it is due and the player can act on it (standing, its own master),
    // one step at a time, and climbs up a ledge he is caught on.
    void Script(int t) {
        const int c = t % 240;
        if (c == 20 || c == 140) due[BUTTON_JUMP] = true;
        if (c == 50 || c == 170) due[BUTTON_WHIP] = true;
        due[BUTTON_BOMB] = !bombLetGo && c >= 85 && c < 120;
        platform::PadState& pad = Pad();
        const bool pressedLastStep = pressed;
        pad = platform::PadState{};
        pressed = false;
        pad.dpadRight = c < 80;
        pad.dpadLeft = c >= 120 && c < 200;
        const EntityPlayer& hero = *Hero();
        // Caught on a ledge, he climbs up it and walks on.
        if (!pressedLastStep && hero.controllable && hero.hanging) {
            HoldAction(BUTTON_JUMP, true);
            pressed = true;
            return;
        }
        if (pressedLastStep || !hero.controllable || !hero.onGround || hero.attacking) return;
        for (int32_t action : {BUTTON_JUMP, BUTTON_WHIP, BUTTON_BOMB}) {
            if (!due[action]) continue;
            if (action == BUTTON_BOMB && hero.facingLeft) continue;
            if (action == BUTTON_BOMB) bombLetGo = true;
            HoldAction(action, true);
            due[action] = false;
            pressed = true;
            return;
        }
    }

    // The run is about what is heard, not the fights.
    void KeepAlive() {
        EntityPlayer* hero = Hero();
        if (!hero) return;
        hero->hitPoints = 4;
        if (hero->record) hero->record->health = 4;
        hero->stunned = 0;
    }

    // The new voices the bank's records of the action sounds started in the
    // last step, counted when the mixer plays that voice.
    void NoteStartedVoices(int t) {
        for (const char* name : kActionSounds) {
            SoundRecord* record = Sounds().FindSound(name);
            ASSERT_NE(record, nullptr) << name;
            const platform::Channel voice = record->channel;
            if (voice && voice != lastVoice[name] && Mixer().IsPlaying(voice)) {
                if (started[name]++ == 0) firstStart[name] = t;
            }
            lastVoice[name] = voice;
        }
    }

    int steps = 0;
    std::map<int32_t, bool> due;  // actions waiting to be pressed
    bool pressed = false;
    bool bombLetGo = false;
    std::map<std::string, platform::Channel> lastVoice;
    std::map<std::string, int> started, firstStart;
};

TEST_F(SoundInPlay, AMinuteOfLevelOneSoundsItsMusicAndThePlayersActions) {
    EnterLevelOne();
    if (HasFatalFailure()) return;

    const float startX = Hero()->x;
    float farthestRight = startX;
    const int32_t bombsAtStart = Hero()->record->bombs;
    const MusicSlot& music = Sounds().musicSlots[0];
    double sumSquares = 0.0;
    long samples = 0;
    float peak = 0.0f;
    int silentSteps = 0, musicLiveChecks = 0;
    // The blasts: from each new voice of "kaboom.wav" on, its loudest second.
    int lastBlast = -kBlastTail, blastSamples = 0, limitedSteps = 0;
    double blastSquares = 0.0;
    float blastPeak = 0.0f, lowestAwayFromBlasts = 1.0f;
    BackendMixer().TakeLowestMasterGain();
    uint32_t musicPositionMs = 0;
    bool musicMoves = true;
    const int sinkStepsAtStart = backend.audioSink.steps;
    const int playSteps = kMinute - steps;

    for (int t = 0; steps < kMinute; ++t) {
        Script(t);
        KeepAlive();
        Step();
        ASSERT_NE(Hero(), nullptr);
        farthestRight = std::max(farthestRight, Hero()->x);
        const int blastsBefore = started["kaboom.wav"];
        NoteStartedVoices(t);
        if (started["kaboom.wav"] != blastsBefore) lastBlast = t;
        ASSERT_FALSE(HasFatalFailure());

        const std::vector<float>& out = backend.audioSink.last;
        ASSERT_EQ(out.size(), 2u * platform::kStepFrames);
        double stepSquares = 0.0;
        for (float v : out) {
            stepSquares += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        if (stepSquares == 0.0) ++silentSteps;
        sumSquares += stepSquares;
        samples += static_cast<long>(out.size());
        if (t - lastBlast < kBlastSteps) {
            blastSquares += stepSquares;
            blastSamples += static_cast<int>(out.size());
            for (float v : out) blastPeak = std::max(blastPeak, std::fabs(v));
        }
        const float gain = BackendMixer().TakeLowestMasterGain();
        if (gain < 1.0f) ++limitedSteps;
        if (t - lastBlast >= kBlastTail) lowestAwayFromBlasts = std::min(lowestAwayFromBlasts, gain);

        // Every ten seconds: the area's track still on its live, unpaused voice, and moving.
        if (t % 600 == 599) {
            ++musicLiveChecks;
            EXPECT_TRUE(Mixer().IsPlaying(music.channel)) << "at step " << t;
            EXPECT_FALSE(Mixer().GetPaused(music.channel)) << "at step " << t;
            const uint32_t at = Mixer().GetPositionMs(music.channel);
            musicMoves = musicMoves && at != musicPositionMs;
            musicPositionMs = at;
        }
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(samples));
    const double blastRms = blastSamples ? std::sqrt(blastSquares / blastSamples) : 0.0;
    std::printf("[ figures  ] %d steps, output RMS %.4f, peak %.4f, %d silent steps, music \"%s\" at %u ms\n",
                steps, rms, peak, silentSteps, music.name, musicPositionMs);
    std::printf(
        "[ figures  ] blasts: RMS %.4f, peak %.4f; the limiter held back %d steps, "
        "away from blasts to a gain of %.3f at least\n",
        blastRms, blastPeak, limitedSteps, lowestAwayFromBlasts);
    for (const char* name : kActionSounds)
        std::printf("[ figures  ] %-15s %d voices, first at step %d\n", name, started[name],
                    started[name] ? firstStart[name] : -1);

    // The scripted player did what the sounds stand for, and lived through
    // the minute (the game fades the music out once every player has died).
    EXPECT_EQ(game().state, STATE_PLAYING);
    EXPECT_FALSE(game().allDeadSoundStopped) << "the player died";
    EXPECT_GT(farthestRight, startX + 1.0f) << "the player never walked";
    EXPECT_EQ(Hero()->record->bombs, bombsAtStart - 1) << "the bomb was never let go";

    // (a) The mixer rendered every step, and what it rendered is heard.
    EXPECT_EQ(backend.audioSink.steps - sinkStepsAtStart, playSteps);
    EXPECT_GT(rms, 0.01);
    EXPECT_LT(silentSteps, kMinute / 10);

    // (b) Slot 0 holds a level-1 track on a live voice of the music group at its level.
    bool levelOneTrack = false;
    for (const char* track : kLevelOneTracks)
        levelOneTrack = levelOneTrack || std::strcmp(music.name, track) == 0;
    EXPECT_TRUE(levelOneTrack) << "slot 0 holds \"" << music.name << "\"";
    EXPECT_NE(music.stream, 0);
    EXPECT_TRUE(Mixer().IsPlaying(music.channel));
    EXPECT_EQ(Mixer().GetGroup(music.channel), platform::ChannelGroup::Music);
    EXPECT_GT(Mixer().GetVolume(music.channel), 0.0f);
    EXPECT_EQ(musicLiveChecks, playSteps / 600);
    EXPECT_TRUE(musicMoves) << "the music voice stood still";

    // (c) Each action's sound started on a voice the mixer played.
    for (const char* name : kActionSounds) EXPECT_GT(started[name], 0) << name << " never started a voice";

    // (d) The blast over the music never reaches full scale, nor does anything
    // else in the minute, and it is still the loud moment it is.
    EXPECT_LT(peak, 1.0f);
    EXPECT_LE(peak, platform::Limiter::kCeiling + 1e-5f);
    ASSERT_GT(blastSamples, 0);
    EXPECT_GT(blastPeak, platform::Limiter::kKnee);
    EXPECT_GT(blastRms, 2.0 * rms) << "the blast is no louder than the rest of the minute";
    // (e) The limiter works only where the sum would pass full scale: a few
    // seconds of the minute, and away from the blasts never by more than a touch.
    EXPECT_LT(limitedSteps, kMinute / 10);
    EXPECT_GT(lowestAwayFromBlasts, 0.85f);
}

// One bomb let go by the player on the pad: its blast starts one voice of
// "kaboom.wav" where it bursts and one of "kaboombass.wav" at the listener,
// and no second call merges into either. The level's powder kegs are taken
// away first: the blast or its rubble sets one off, and a keg's own blast is
// its own voice, as any other explosion's.
TEST_F(SoundInPlay, ABombsBlastStartsOneVoiceOfEachOfItsSounds) {
    EnterLevelOne();
    if (HasFatalFailure()) return;
    EntityList& list = *game().entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (e && e->type == TYPE_PUSH_BLOCK && e->isFragile) e->pendingRemoval = 1;
    }
    Step();
    for (int32_t i = 0; i < list.count; ++i)
        ASSERT_FALSE(list.entities[i] && list.entities[i]->type == TYPE_PUSH_BLOCK &&
                     list.entities[i]->isFragile);

    SoundRecord* blast = Sounds().FindSound("kaboom.wav");
    SoundRecord* bass = Sounds().FindSound("kaboombass.wav");
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(bass, nullptr);
    const int32_t bombsAtStart = Hero()->record->bombs;
    ASSERT_TRUE(StepUntil([&] { return Hero()->controllable && Hero()->onGround; }, 300));
    // Pressed for a step; the player acts on it in the step after.
    HoldAction(BUTTON_BOMB, true);
    Step();
    HoldAction(BUTTON_BOMB, false);
    Step();
    ASSERT_EQ(Hero()->record->bombs, bombsAtStart - 1) << "the bomb was never let go";

    std::map<std::string, int> voices;
    std::map<std::string, platform::Channel> last;
    int explosions = 0, blastStep = -1;
    bool explosionShown = false;
    for (int t = 0; t < 300; ++t) {
        KeepAlive();
        Step();
        const bool shown = CountType(TYPE_EXPLOSION) > 0;
        if (shown && !explosionShown) ++explosions;
        explosionShown = shown;
        for (SoundRecord* record : {blast, bass}) {
            const platform::Channel voice = record->channel;
            if (voice && voice != last[record->name] && Mixer().IsPlaying(voice)) {
                ++voices[record->name];
                if (record == blast) blastStep = t;
            }
            last[record->name] = voice;
        }
        // The step of the blast: each voice as its one call left it.
        if (blastStep == t) {
            EXPECT_EQ(blast->mergeCount, 0) << "a second call joined the blast's voice";
            EXPECT_EQ(bass->mergeCount, 0) << "a second call joined the bass's voice";
            EXPECT_LT(Mixer().GetVolume(blast->channel), 1.0f)
                << "the blast where it bursts, not at the listener";
            EXPECT_EQ(Mixer().GetVolume(bass->channel), Sounds().sfxVolume);
        }
    }
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(voices["kaboom.wav"], 1);
    EXPECT_EQ(voices["kaboombass.wav"], 1);
}

}  // namespace
