// A whole game on a level the generator builds from a fixed seed: the run
// starts as character selection leaves it and the loader advances into the
// chosen level; player 0 plays on pad 0 by the player-script letters, pressed
// on the headless pad step by step as a person would press them. The step
// polls the pad after its entity pass, so the body acts on a step's controls
// in the step after.
#pragma once

#include <string>
#include <vector>

#include "game/EntityList.h"
#include "game/EntityType.h"
#include "tests/game/RunFixture.h"
#include "tools/devlib/PlayerScript.h"

class LevelRun : public RunFixture {
protected:
    // Starts a one-player run at the level built from the seed and steps until
    // it plays with the iris open; false when it never gets there.
    bool StartAtLevel(int32_t levelNumber, uint32_t seed) {
        StartRun(1);
        game().fixedBuildSeed = seed;
        game().levelNumber = levelNumber - 1;
        return StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; },
                         400) &&
               game().levelNumber == levelNumber;
    }
    EntityPlayer* Player() { return game().players[0]; }

    // One step of play with the pad showing the script step's controls.
    void StepWith(const PlayerScriptStep& s) {
        platform::PadState& pad = backend.input.Pad(0);
        pad = platform::PadState{};
        pad.thumbX = static_cast<int16_t>(s.stickX * 1000);
        pad.thumbY = static_cast<int16_t>(s.stickY * 1000);
        const PlayerInput& in = input().players[0];
        const uint8_t held[6] = {s.whip, s.jump, s.bomb, s.rope, s.run, s.purchase};
        for (int action = 0; action < 6; ++action)
            if (held[action]) PressPadButton(pad, in.padMap[action]);
        game().Step();
        ui().EaseFadeOverlay();
    }
    // Plays the script, one set of controls per step.
    void Play(const std::string& script) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParsePlayerScript(script, steps, error)) << error;
        for (const PlayerScriptStep& s : steps) StepWith(s);
    }
    // Steps with the same controls until the test holds; the steps taken, or -1.
    template <typename Test>
    int PlayUntil(const std::string& controls, Test test, int limit = 600) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        EXPECT_TRUE(ParsePlayerScript(controls, steps, error)) << error;
        if (steps.empty()) return -1;
        for (int n = 1; n <= limit; ++n) {
            StepWith(steps[0]);
            if (test()) return n;
        }
        return -1;
    }

    EntityActive* First(int32_t type) {
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type && !list.entities[i]->pendingRemoval)
                return static_cast<EntityActive*>(list.entities[i]);
        return nullptr;
    }
    int Count(int32_t type) {
        int n = 0;
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type && !list.entities[i]->pendingRemoval) ++n;
        return n;
    }
    bool Alive(const Entity* e) {
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] == e) return !e->pendingRemoval;
        return false;
    }

private:
    static void PressPadButton(platform::PadState& pad, int32_t button) {
        switch (button) {
            case BUTTON_A:
                pad.a = true;
                break;
            case BUTTON_B:
                pad.b = true;
                break;
            case BUTTON_X:
                pad.x = true;
                break;
            case BUTTON_Y:
                pad.y = true;
                break;
            case BUTTON_LB:
                pad.leftShoulder = true;
                break;
            case BUTTON_RB:
                pad.rightShoulder = true;
                break;
            case BUTTON_LT:
                pad.leftTrigger = 255;
                break;
            case BUTTON_RT:
                pad.rightTrigger = 255;
                break;
            default:
                break;
        }
    }
};
