// Drives a game through the ending of a won run the way a player would: the
// exit of level 16 (or 20 for the hell ending) fades out toward the ending,
// then step by step through the chamber, the volcano, the score scroll and the
// closing tableau to the main menu, pressing A through the hell ending's
// dialogue and (when asked) to skip the credit pages. Also a run that ends in
// a death, to the game over screen and on to the camp. Shared by tarvtool
// ending and the ending's golden-frame test, so both see the same scenes. The
// caller owns the Game, its backend and the pad of player 0.
#pragma once

#include <cstdint>
#include <functional>

#include "creatures/EntityPlayer.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tools/devlib/CensusDrawing.h"

namespace ending_drive {

// A real backend whose input is another's (a scripted pad): the OpenGL frames
// of the tool and the golden test are drawn on the real device while the
// driver presses the buttons.
class ScriptedInputBackend : public platform::Backend {
public:
    ScriptedInputBackend(platform::Backend& real, platform::Input& input) : real(real), input(input) {}
    platform::Window& GetWindow() override { return real.GetWindow(); }
    platform::Clock& GetClock() override { return real.GetClock(); }
    platform::Input& GetInput() override { return input; }
    platform::Device& GetDevice() override { return real.GetDevice(); }
    platform::Audio& GetAudio() override { return real.GetAudio(); }
    bool IsHeadless() const override { return real.IsHeadless(); }

private:
    platform::Backend& real;
    platform::Input& input;
};

class Driver {
public:
    // pad: player 0's pad state on the backend, pressed by the driver.
    Driver(Game& game, platform::PadState& pad) : g(game), pad(pad) {}

    // What character selection leaves for a run of n players (n >= 1).
    void JoinPlayers(int n) {
        for (int i = 0; i < kMaxPlayers; ++i) {
            CharSelectSlot& slot = g.userInterface->charSlots[i];
            slot.joined = slot.ready = i < n ? 1 : 0;
            slot.bot = 0;
            slot.character = i;
            g.playerRecords[i].joined = i < n ? 1 : 0;
        }
        g.joinedPlayers = n;
        g.NewRun(false);
        for (int i = 0; i < n; ++i) g.playerRecords[i].health = 4;
    }
    // The exit of the last level taken: its fade-out toward the ending.
    void TakeTheLastExit(int32_t lastLevel, int32_t money) {
        g.levelNumber = lastLevel;
        g.money = money;
        g.irisRadius = kIrisOpen;
        g.state = STATE_LEVEL_FADE_OUT;
        g.subState = SUB_TO_ENDING;
    }
    // A level of the run in play with every player dead at once: the
    // fade-out toward the game over follows after the play state's wait.
    void StartRunToDie(uint32_t seed) {
        g.fixedBuildSeed = seed;
        g.state = STATE_LOADING;
        g.subState = SUB_NORMAL;
        g.loadProgress = 0;
    }

    // One step as the main loop runs it headless (the frame's fade ease
    // included), with A pressed where the ending waits for it.
    void Step() {
        const bool wantA = WantsA();
        if (aHeld) {
            pad.a = false;  // a fresh press needs a step up first
            aHeld = false;
        } else if (wantA) {
            pad.a = true;
            aHeld = true;
        }
        g.Step();
        if (!census::FrameAfterStep() && runFrames) RunFrameWithoutDrawing(g);
        ++steps;
        if (onStep) onStep(g);
    }
    // Steps until the test holds; false after limit steps.
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool StepUntilState(int32_t state, int limit) {
        return StepUntil([&] { return g.state == state; }, limit);
    }

    // The interface's per-frame routines after each step, with drawing off, as
    // the main loop's catch-up runs them (the screens' timelines live there).
    static void RunFrameWithoutDrawing(Game& game) {
        UserInterface* ui = game.userInterface;
        if (!ui) return;
        const uint8_t drawing = RenderState::drawEnabled;
        RenderState::drawEnabled = 0;
        ui->DrawOverlay();
        ui->EaseCameraZoom();
        ui->EaseFadeOverlay();
        RenderState::drawEnabled = drawing;
    }

    bool runFrames = true;        // the frame routines after each step
    bool skipCredits = true;      // A once the credits may be skipped
    bool pressOnGameOver = true;  // A on the game over screen (to the camp)
    int steps = 0;
    std::function<void(const Game&)> onStep;

private:
    bool WantsA() const {
        const UserInterface* ui = g.userInterface;
        if (!ui) return false;
        if (g.state == STATE_ENDING_INSIDE && g.subState == SUB_ENDING_DIALOGUE)
            return ui->yangBoxAlpha >= 1.0f && ui->yangLine != 7;
        if (g.state == STATE_ENDING_TREASURE)
            return skipCredits && ui->endCreditsTicks > 300 && g.subState != SUB_CREDITS_DONE;
        if (g.state == STATE_GAMEOVER)
            return pressOnGameOver && g.subState == SUB_NORMAL && ui->fadeOverlay &&
                   ui->fadeOverlay->alpha <= 0.0f;
        return false;
    }

    Game& g;
    platform::PadState& pad;
    bool aHeld = false;
};

}  // namespace ending_drive
