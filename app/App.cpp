/*
 * Turns clock time into fixed steps of 1/60 s and runs the program from opening the window to
 * closing it. Two loops share one pattern: tick the frame timer, add the frame's time to
 * AppState::stepAccumulator, run up to two steps and drop a debt that grew too large. The
 * countdown loop loads the textures inside one of its steps; the main loop steps the game and
 * draws it. Window events reach both loops as flags in AppState. AppStartup has to come first,
 * because it creates the gGame and gCamera that the later phases use.
 */
#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Files.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"

double FrameTimer::secondsPerTick = 0.0;
uint64_t FrameTimer::lastCount = 0;
uint64_t FrameTimer::totalTicks = 0;
double FrameTimer::frameSeconds = 0.0;
double FrameTimer::totalSeconds = 0.0;

namespace {

// Guards the loading counter. There is one thread; the lock is kept because the
// loader's counters are shared with the loading states.
std::mutex gLoadingLock;

// Rises by one a step from 459. At 470 the loading runs and the value jumps to 540; at 551 it
// becomes -999. Anything below -100 means the countdown is over.
int gCountdownTick = 459;
// 0 until the textures are loaded, then 3, which keeps the loading from running twice and lets the
// countdown finish.
int gStageMarker = 0;

platform::Window& AppWindow() {
    return platform::Current().GetWindow();
}

void IncrementLoadingDone() {
    std::lock_guard<std::mutex> lock(gLoadingLock);
    ++AppState::loadingDone;
}

// Drains the event queue; false when a quit arrived.
bool DrainEvents() {
    platform::Event event;
    bool quit = false;
    while (AppWindow().PollEvent(event)) {
        // A quit does not stop the draining: events queued behind it are still handled in the same
        // call.
        HandleWindowEvent(event);
        if (event.type == platform::EventType::Quit) quit = true;
    }
    return !quit;
}

}  // namespace

// Must run before the first Tick: until then secondsPerTick is 0 and lastCount is no real reading.
void FrameTimer::Init() {
    platform::Clock& clock = platform::Current().GetClock();
    secondsPerTick = 1.0 / static_cast<double>(clock.Frequency());
    lastCount = clock.Counter();
    totalTicks = 0;
    frameSeconds = 0.0;
    totalSeconds = 0.0;
}

void FrameTimer::Tick() {
    const uint64_t now = platform::Current().GetClock().Counter();
    const uint64_t delta = now - lastCount;
    totalTicks += delta;
    lastCount = now;
    frameSeconds = static_cast<double>(delta) * secondsPerTick;
    // Worked out from the whole tick count rather than by summing frameSeconds, so rounding errors
    // do not pile up over a long session.
    totalSeconds = static_cast<double>(totalTicks) * secondsPerTick;
}

void HandleWindowEvent(const platform::Event& event) {
    switch (event.type) {
        case platform::EventType::Quit:
            AppState::quitReceived = 1;
            break;
        case platform::EventType::SetFocus:
            AppState::appActive = 1;
            break;
        case platform::EventType::Activate:
            // 0 means the window lost activation, 1 or 2 that it gained it; other values leave the
            // flag as it was. OnDeactivate is called even in the two states that stay active.
            if (event.param == 0) {
                AppState::appActive = 0;
                if (gGame) {
                    // The intro and the language choice keep running without the focus.
                    if (gGame->state == STATE_INTRO || gGame->state == STATE_LANGUAGE_SELECT)
                        AppState::appActive = 1;
                    gGame->OnDeactivate();
                }
            } else if (event.param == 1 || event.param == 2) {
                AppState::appActive = 1;
            }
            break;
        case platform::EventType::DeviceChange:
            // A notice before the input manager exists has nothing to tell.
            if (gGame && gGame->inputManager) gGame->inputManager->probePads = 1;
            break;
    }
}

// Needs gGame. A stage other than 0 or 2 loads nothing but still counts as done. The count takes
// gLoadingLock, which is not recursive, so a caller must not hold it.
void RunLoadingStage(int stage) {
    if (stage == 0) {
        gGame->textureManager->LoadPack();
    } else if (stage == 2) {
        TextureManager& textures = *gGame->textureManager;
        textures.LoadGroup("ALLTILES");
        textures.LoadGroup("MONSTERS");
        textures.LoadGroup("ATSTART");
        gGame->InitScene();
        textures.LoadGroup("FONTS");
        textures.LoadFile("char_orange.png");
        textures.LoadGroup("INTRO");
        textures.LoadGroup("ITEMS");
    }
    IncrementLoadingDone();
}

void AppStartup() {
    AppState::quitRequested = 0;
    AppState::quitReceived = 0;
    AppState::loadingDone = 0;
    AppState::appActive = 0;
    AppState::stepAccumulator = 0.0;
    // The window description below is filled from Config, so the settings must be read first.
    ReadConfig();

    platform::WindowDesc desc;
    desc.title = "Tarvoxen";
    desc.width = Config::screenWidth;
    desc.height = Config::screenHeight;
    desc.windowed = Config::windowed != 0;
    desc.refreshRate = Config::preferredRefreshRate;
    if (!AppWindow().Open(desc)) FatalError("Error creating the game window.");

    if (InitDirect3D() < 0) FatalError("Error initializing D3D.");
    if (InitScene() < 0) FatalError("Error initializing scene.");

    // Keeps the low 32 bits of the counter, so the random seed differs with the moment of launch.
    AppState::startCounter = static_cast<uint32_t>(platform::Current().GetClock().Counter());
    SeedRandom(AppState::startCounter);
    // Started after the window and device are up, so the time they took is not owed as steps.
    FrameTimer::Init();

    gCamera = new Camera();
    gGame = new Game();
    gCountdownTick = 459;
    gStageMarker = 0;
}

int CountdownTick() {
    return gCountdownTick;
}

bool CountdownPass() {
    if (gCountdownTick < -100) return false;
    FrameTimer::Tick();
    AppState::stepAccumulator += FrameTimer::frameSeconds;
    // A quit during start-up is kept and ends the countdown; the main loop then
    // leaves at once.
    if (!DrainEvents() || AppState::quitReceived) return false;

    for (int steps = 0; steps < kMaxStepsPerFrame && AppState::stepAccumulator >= kStepSeconds; ++steps) {
        ++gCountdownTick;
        if (gStageMarker == 0 && gCountdownTick == 470) {
            RunLoadingStage(0);
            RunLoadingStage(2);
            gStageMarker = 3;
            gCountdownTick = 540;
        }
        if (AppState::loadingDone > 0 && gStageMarker == 3 && gCountdownTick > 550) {
            // A second step in the same pass may raise this to -998, still far below -100, so the
            // pass reports the end all the same.
            gCountdownTick = -999;
            std::lock_guard<std::mutex> lock(gLoadingLock);
            AppState::loadingDone = 0;
        }
        IntroLogoStep(gCountdownTick);
        RenderLoadingFrame(gCountdownTick);
        AppState::stepAccumulator -= kStepSeconds;
        if (AppState::stepAccumulator < 0.0) AppState::stepAccumulator = 0.0;
    }
    // Loading blocks inside a step, so the next tick is long. After 3 s of loading, two steps run
    // and the remaining 2.97 s or so are dropped.
    if (AppState::stepAccumulator > kMaxOwedCountdown) AppState::stepAccumulator = 0.0;
    return gCountdownTick >= -100;
}

void RunCountdown() {
    while (CountdownPass()) {
    }
    AppState::stepAccumulator = 0.0;
    // Overrides a deactivation received during the countdown; otherwise the main loop could start
    // out idle.
    AppState::appActive = 1;
}

namespace {

// With TARVOXEN_TRACE_STATES set, every change of the game state is printed on
// standard error ("state TITLE"), and the count of steps run every 5 steps
// ("steps 600"), so a script driving the real window can follow where the game
// is and how far it has played, however slowly the machine draws.
constexpr int64_t kTracedStepPeriod = 5;

void TraceStateChange() {
    static const bool enabled = std::getenv("TARVOXEN_TRACE_STATES") != nullptr;
    // Starts at -1 so that the first traced step reports its state as a change.
    static int32_t last = -1;
    static int64_t stepsRun = 0;
    if (!enabled || !gGame) return;
    ++stepsRun;
    const bool changed = gGame->state != last;
    const bool counted = stepsRun % kTracedStepPeriod == 0;
    last = gGame->state;
    if (changed) std::fprintf(stderr, "state %s\n", GameStateName(last));
    if (counted) std::fprintf(stderr, "steps %lld\n", static_cast<long long>(stepsRun));
    if (changed || counted) std::fflush(stderr);
}

}  // namespace

bool MainLoopPass(FrameReport* report) {
    if (!DrainEvents() || AppState::quitReceived || AppState::quitRequested) return false;
    platform::Clock& clock = platform::Current().GetClock();
    // Ticks before the activity check, so time spent inactive is used up here and never reaches
    // the accumulator. Coming back causes no burst of steps.
    FrameTimer::Tick();
    FrameReport local;
    if (!AppState::appActive) {
        AppWindow().Present();
        clock.Sleep(1);
        local.active = false;
        local.accumulator = AppState::stepAccumulator;
        if (report) *report = local;
        return true;
    }
    AppState::stepAccumulator += FrameTimer::frameSeconds;
    // Gets the real frame time, even on a pass too short to run a step.
    gGame->AdvanceTimers(FrameTimer::frameSeconds);

    int steps = 0;
    while (AppState::stepAccumulator >= kStepSeconds && steps < kMaxStepsPerFrame) {
        // Only one frame is drawn per pass, so a second step would otherwise leave these routines
        // one call behind. Drawing must be switched on again before DrawGameFrame.
        if (steps == 1 && !RenderState::deviceLost) {
            // A catch-up step: the per-frame interface routines run once more
            // with drawing off, so their eases and counters keep pace.
            RenderState::drawEnabled = 0;
            UserInterface& ui = *gGame->userInterface;
            ui.DrawAttractScreens();
            ui.DrawOverlay();
            ui.EaseCameraZoom();
            ui.EaseFadeOverlay();
            ui.DrawLayer(36, false);
            ui.DrawMouseCursor();
            RenderState::drawEnabled = 1;
        }
        gGame->Step();
        TraceStateChange();
        ++steps;
        AppState::stepAccumulator -= kStepSeconds;
        if (AppState::stepAccumulator < 0.0) AppState::stepAccumulator = 0.0;
    }
    // With 0.10 s owed, two steps leave about 0.067 s, which is over 0.05 and dropped: the game
    // slows down instead of chasing lost time. With 0.08 s owed, the 0.047 s left carries over.
    if (AppState::stepAccumulator > kMaxOwedSeconds) AppState::stepAccumulator = 0.0;

    // A pass that ran no step has nothing new to show, so it skips drawing and just sleeps.
    if (steps > 0) {
        DrawGameFrame();
        local.drawn = true;
    }
    clock.Sleep(1);
    local.steps = steps;
    local.accumulator = AppState::stepAccumulator;
    if (report) *report = local;
    return true;
}

void DrawGameFrame() {
    if (!RenderState::deviceLost) {
        BuildVisibleList();
        if (gGame->rebuildTileLists) BuildLayerLists();
    }
    // Called even with the device lost; only the list and batch building around it is skipped
    // then.
    RenderScene();
    if (!RenderState::deviceLost) gGame->RebuildRenderBatches();
}

// Undoes AppStartup roughly backwards: the game goes before the camera, and the graphics resources
// before the window. The pointers are cleared because the event handler tests gGame before using
// it.
void AppShutdown() {
    ReleaseRenderTargets();
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    ReleaseSceneResources(true);
    AppWindow().Close();
}

int AppMain() {
    AppStartup();
    RunCountdown();
    while (MainLoopPass()) {
    }
    AppShutdown();
    return 0;
}
