// The application shell: start-up, the loading countdown, the fixed-step main
// loop and shutdown. Main.cpp runs AppMain on the real backend; the tests and the
// developer tool drive the phases one by one on the headless backend.
#pragma once

#include <cstdint>

#include "engine/AppState.h"
#include "platform/Platform.h"

// The frame timer: one tick per frame.
struct FrameTimer {
    static double secondsPerTick;
    static uint64_t lastCount;
    static uint64_t totalTicks;
    static double frameSeconds;
    static double totalSeconds;

    static void Init();
    static void Tick();
};

constexpr double kStepSeconds = 1.0 / 60.0;
constexpr int kMaxStepsPerFrame = 2;
constexpr double kMaxOwedSeconds = 0.05;   // in the main loop
constexpr double kMaxOwedCountdown = 0.5;  // during the start-up countdown

// What one main-loop pass did; the developer tool prints it.
struct FrameReport {
    int steps = 0;
    double accumulator = 0.0;  // after the pass
    bool drawn = false;
    bool active = true;
};

// Handles one window event the way the window procedure does.
void HandleWindowEvent(const platform::Event& event);

// Start-up steps 1-7: config, window, device, seed, camera and game.
void AppStartup();
// One pass of the start-up countdown; false once it has ended.
bool CountdownPass();
// The whole countdown, then the accumulator is zeroed and the app made active.
void RunCountdown();
// One pass of the main loop; false when the loop must end.
bool MainLoopPass(FrameReport* report = nullptr);
// The frame a main-loop pass draws after its steps: the visible list, the tile
// layer lists while the game asks for them, the scene, then the render
// batches the steps asked to rebuild. The developer tool draws through it too.
void DrawGameFrame();
void AppShutdown();

// Runs the whole program on the installed backend; returns the exit code.
int AppMain();

// The countdown's loading tick (459 at start, -999 when done), for tests.
int CountdownTick();
void RunLoadingStage(int stage);
