// A minute of level 1 heard through the real sound path: the level generated
// from a fixed seed, a player on pad 0 read by the real InputManager walking,
// jumping, whipping and dropping a bomb, and the headless backend's mixer
// rendering every step into its sink. The checks read the mixer's rendered
// output, the music slot's live voice and the voices the bank records start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "creatures/EntityPlayer.h"
#include "engine/SoundSystem.h"
#include "game/PlayerRecord.h"
#include "tests/game/RunFixture.h"

namespace {

constexpr int kMinute = 3600;  // steps of play at 60 per second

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
    EntityPlayer* Hero() { return game().players[0]; }

    // The pad button the player's own pad map gives an action.
    void HoldAction(int32_t action, bool down) {
        const int32_t button = Hero()->input->padMap[action - BUTTON_WHIP];
        platform::PadState& pad = Pad();
        switch (button) {
            case BUTTON_A: pad.a = down; break;
            case BUTTON_B: pad.b = down; break;
            case BUTTON_X: pad.x = down; break;
            case BUTTON_Y: pad.y = down; break;
            case BUTTON_LB: pad.leftShoulder = down; break;
            case BUTTON_RB: pad.rightShoulder = down; break;
            case BUTTON_LT: pad.leftTrigger = down ? 255 : 0; break;
            case BUTTON_RT: pad.rightTrigger = down ? 255 : 0; break;
            default: FAIL() << "action " << action << " on pad button " << button;
        }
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

    std::map<int32_t, bool> due;  // actions waiting to be pressed
    bool pressed = false;
    bool bombLetGo = false;
    std::map<std::string, platform::Channel> lastVoice;
    std::map<std::string, int> started, firstStart;
};

TEST_F(SoundInPlay, AMinuteOfLevelOneSoundsItsMusicAndThePlayersActions) {
    StartRun();
    int steps = 0;
    auto step = [&] {
        game().Step();
        ui().EaseFadeOverlay();
        ++steps;
    };
    while (steps < kMinute && !(game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen)) step();
    ASSERT_EQ(game().state, STATE_PLAYING);
    ASSERT_EQ(game().levelNumber, 1);
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(game().soundSystem, nullptr);
    // The game plays through the backend's own mixer, the one whose steps the sink keeps.
    ASSERT_EQ(&Mixer(), backend.audio.get());
    for (const char* name : kActionSounds) lastVoice[name] = Sounds().FindSound(name)->channel;

    const float startX = Hero()->x;
    float farthestRight = startX;
    const int32_t bombsAtStart = Hero()->record->bombs;
    const MusicSlot& music = Sounds().musicSlots[0];
    double sumSquares = 0.0;
    long samples = 0;
    float peak = 0.0f;
    int silentSteps = 0, musicLiveChecks = 0;
    uint32_t musicPositionMs = 0;
    bool musicMoves = true;
    const int sinkStepsAtStart = backend.audioSink.steps;
    const int playSteps = kMinute - steps;

    for (int t = 0; steps < kMinute; ++t) {
        Script(t);
        KeepAlive();
        step();
        ASSERT_NE(Hero(), nullptr);
        farthestRight = std::max(farthestRight, Hero()->x);
        NoteStartedVoices(t);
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
    std::printf("[ figures  ] %d steps, output RMS %.4f, peak %.4f, %d silent steps, music \"%s\" at %u ms\n",
                steps, rms, peak, silentSteps, music.name, musicPositionMs);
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
    for (const char* track : kLevelOneTracks) levelOneTrack = levelOneTrack || std::strcmp(music.name, track) == 0;
    EXPECT_TRUE(levelOneTrack) << "slot 0 holds \"" << music.name << "\"";
    EXPECT_NE(music.stream, 0);
    EXPECT_TRUE(Mixer().IsPlaying(music.channel));
    EXPECT_EQ(Mixer().GetGroup(music.channel), platform::ChannelGroup::Music);
    EXPECT_GT(Mixer().GetVolume(music.channel), 0.0f);
    EXPECT_EQ(musicLiveChecks, playSteps / 600);
    EXPECT_TRUE(musicMoves) << "the music voice stood still";

    // (c) Each action's sound started on a voice the mixer played.
    for (const char* name : kActionSounds) EXPECT_GT(started[name], 0) << name << " never started a voice";
}

}  // namespace
