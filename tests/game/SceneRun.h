// A run fixture for the scripted world states (intro, camp, room between
// levels): the save lives in the scratch folder, and each step is followed by
// the frame's interface routines with drawing off, as the main loop runs them
// before a catch-up step, so the overlay's scripts (the intro lines, the
// camp's start sequence, the tally) move as in play.
#pragma once

#include <functional>

#include "engine/DeviceResources.h"
#include "game/SaveFile.h"
#include "tests/game/RunFixture.h"

class SceneRun : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        SetSaveFolder("Data");
    }
    void TearDown() override {
        SetSaveFolder("Data");
        RunFixture::TearDown();
    }

    void Frame() {
        const uint8_t drawing = RenderState::drawEnabled;
        RenderState::drawEnabled = 0;
        ui().DrawOverlay();
        ui().EaseCameraZoom();
        ui().EaseFadeOverlay();
        RenderState::drawEnabled = drawing;
    }
    // One step with its frame.
    void Tick() {
        game().Step();
        Frame();
    }
    bool TickUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    bool TickUntilState(int32_t state, int limit = 600) {
        return TickUntil([&] { return game().state == state; }, limit);
    }
    // Settled in a world state: the state reached and the iris fully open.
    bool TickUntilOpen(int32_t state, int limit = 600) {
        return TickUntil([&] { return game().state == state && game().irisRadius >= kIrisOpen; }, limit);
    }
    // A press of a pad button: the step's poll sees it, the next step reads
    // it, then it is let go.
    void Tap(int button) {
        Press(button);
        Tick();
        Tick();
        ReleaseAll();
        Tick();
    }
    // The intro's enter block as the language choice hands over.
    void EnterIntro() {
        game().state = game().previousState = STATE_INTRO;
        game().subState = SUB_INTRO_ENTER;
        Tick();
    }
    // The camp as character selection (or another way in) leaves for it.
    void EnterCamp(int humans = 1, int32_t from = STATE_CHARSELECT) {
        StartRun(humans, SUB_TO_LOBBY);
        game().previousState = from;
    }
};
