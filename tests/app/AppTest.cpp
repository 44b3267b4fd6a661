/*
 * Runs the application's start-up, countdown and main loop against a scripted backend, so a test
 * picks the time each pass sees, queues window events, and counts presents and sleeps. Control
 * goes from AppStartup through the countdown to single main-loop passes; AppShutdown must come
 * before another start-up in the same test. What is checked lives mostly in globals (gGame,
 * AppState, RenderState), so the fixture puts the configuration, data links and render flags in
 * place before each test and shuts the application down after it.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "creatures/EntityPlayer.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "tests/support/TestSupport.h"

using platform::EventType;

class AppTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Config::ResetToBuiltIn();
        // Written before AppStartup reads it. A test that wants another window size overwrites
        // this file before starting up.
        testing_support::WriteText("Data/config.txt",
                                   "Windowed:\n1\nScreen_Width:\n1280\nScreen_Height:\n720\n");
        for (const char* data : {"Textures", "Sounds", "Animations", "Localization"})
            testing_support::LinkGeneratedData(data);
        // These globals outlive a test, and one test sets deviceLost to 1, so each test begins by
        // putting them back.
        RenderState::deviceLost = 0;
        RenderState::drawEnabled = 1;
    }
    void TearDown() override {
        // Guarded because some tests end with their own AppShutdown.
        if (gGame) AppShutdown();
        HeadlessTest::TearDown();
    }
    // Start-up and the whole countdown at one step per pass.
    void StartToMainLoop() {
        AppStartup();
        backend.clock.SetAutoStep(1.0 / 60.0);
        RunCountdown();
        // Automatic time goes off again, so that Frame decides how long each later pass is.
        backend.clock.SetAutoStep(0.0);
    }
    // One main-loop pass that sees exactly this much time go by. It expects the loop to carry on,
    // so tests of quitting call MainLoopPass themselves.
    FrameReport Frame(double seconds) {
        backend.clock.ScriptFrames({seconds});
        FrameReport report;
        EXPECT_TRUE(MainLoopPass(&report));
        return report;
    }
    // Puts the game into a running level: the run clock then follows wall time.
    void EnterPlay() {
        // Call this after StartToMainLoop, whose countdown sets up the scene and the entity list
        // used here. The same player object goes into the slot and the list.
        gGame->state = STATE_PLAYING;
        gGame->subState = SUB_NORMAL;
        gGame->irisRadius = kIrisOpen;
        gGame->players[0] = new EntityPlayer(20.0f, 80.0f);
        gGame->entityList->Add(gGame->players[0]);
    }
    // Joins the three parts into one number, so that differences hold across a minute's end: 1
    // min, 2 s and 500 ms give 62.5.
    static double RunClockSeconds() {
        return gGame->runMinutes * 60.0 + gGame->runSeconds + gGame->runMilliseconds / 1000.0;
    }
    static bool StartHeld(int player) {
        return gGame->inputManager->IsDown(BUTTON_START, gGame->inputManager->players[player]);
    }
    // As a member it exists before SetUp writes into Data/ and lasts until after TearDown.
    testing_support::ScratchFolder folder;
};

TEST_F(AppTest, StartupOpensTheConfiguredWindow) {
    testing_support::WriteText("Data/config.txt", "Windowed:\n1\nScreen_Width:\n1000\nScreen_Height:\n700\n");
    AppStartup();
    EXPECT_TRUE(backend.window.open);
    EXPECT_EQ(backend.window.desc.title, "Tarvoxen");
    EXPECT_EQ(backend.window.desc.width, 1000);
    EXPECT_EQ(backend.window.desc.height, 700);
    EXPECT_TRUE(backend.window.desc.windowed);
    ASSERT_NE(gGame, nullptr);
    EXPECT_EQ(gGame->state, STATE_LANGUAGE_SELECT);
}

TEST_F(AppTest, WindowFailureIsFatal) {
    backend.window.failOpen = true;
    EXPECT_THROW(AppStartup(), FatalErrorException);
}

TEST_F(AppTest, CountdownIsElevenStepsLoadAndElevenSteps) {
    struct Case {
        double frameSeconds;
        // There are 22 steps in all. At 1/60 s each pass runs one, giving 22 passes; 0.1 s is
        // worth six steps, but the limit of two gives 11.
        int passes;
    } cases[] = {{1.0 / 60.0, 22}, {0.1, 11}};  // a slow machine still runs at most two steps a pass
    for (const Case& c : cases) {
        AppStartup();
        // Leaves out presents made by start-up, so that the counts below equal countdown steps.
        backend.device.ClearLog();
        backend.clock.SetAutoStep(c.frameSeconds);
        int passes = 0;
        while (CountdownPass()) {
            ++passes;
            // The load runs inside the eleventh step.
            const bool loaded = gGame->textureManager->packLoaded == 1;
            const int frames = backend.device.Count(platform::CallType::Present);
            // With two steps a pass the count goes 2, 4 up to 10, then 12, so the load is first
            // seen at 12 rather than 11.
            EXPECT_EQ(loaded, frames >= 11) << "after " << frames << " steps";
        }
        // The pass that finishes the countdown returns false and is not counted in the loop.
        ++passes;
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(backend.device.Count(platform::CallType::Present), 22) << "one loading frame per step";
        EXPECT_EQ(CountdownTick(), -999);
        EXPECT_NE(gGame->entityList, nullptr) << "the scene set-up ran";
        EXPECT_EQ(AppState::loadingDone, 0);
        AppShutdown();
    }
}

TEST_F(AppTest, LongLoadStepIsDroppedFromTheCountdown) {
    AppStartup();
    // Ten short passes, then a pass of 3 s (the blocking load of a slow disk).
    std::vector<double> frames(10, 1.0 / 60.0);
    // At one step per pass, the eleventh pass is the one that loads, so the long time falls on it.
    frames.push_back(3.0);
    backend.clock.ScriptFrames(frames);
    backend.clock.SetAutoStep(1.0 / 60.0);
    int passes = 0;
    while (CountdownPass()) ++passes;
    // Owing the 3 s would take 90 more passes of two steps.
    EXPECT_LT(passes, 25);
}

// What one pass should do with the given time when nothing is owed beforehand.
struct FrameCase {
    double seconds;
    int steps;
    bool drawn;
    double accumulatorAfter;
};

TEST_F(AppTest, MainLoopStepsAndDrops) {
    const FrameCase cases[] = {
        {0.010, 0, false, 0.010},            // below one step: nothing runs, nothing drawn
        {1.0 / 60.0, 1, true, 0.0},          // exactly one step
        {0.040, 2, true, 0.040 - 2.0 / 60},  // leftover below 0.05 is kept
        {0.100, 2, true, 0.0},               // 0.1 - 2/60 > 0.05: dropped
        {0.500, 2, true, 0.0},
    };
    StartToMainLoop();
    EnterPlay();
    for (const FrameCase& c : cases) {
        // Without this the 0.010 left by the first case would carry over, and the second would end
        // at 0.010 instead of 0.
        AppState::stepAccumulator = 0.0;
        const uint32_t stepsBefore = gGame->stepsRun;
        const double clockBefore = RunClockSeconds();
        const FrameReport r = Frame(c.seconds);
        EXPECT_EQ(r.steps, c.steps) << c.seconds;
        EXPECT_EQ(gGame->stepsRun - stepsBefore, static_cast<uint32_t>(c.steps));
        EXPECT_EQ(r.drawn, c.drawn) << c.seconds;
        EXPECT_NEAR(r.accumulator, c.accumulatorAfter, 1e-9) << c.seconds;
        // The run clock follows wall time even when no step runs.
        EXPECT_NEAR(RunClockSeconds() - clockBefore, c.seconds, 1e-6);
    }
}

TEST_F(AppTest, ShortFramesAccumulateIntoAStep) {
    StartToMainLoop();
    EXPECT_EQ(Frame(0.010).steps, 0);
    // 0.010 is less than a step of about 0.0167. The second frame brings the total to 0.020, which
    // pays for one step and leaves about 0.0033.
    EXPECT_EQ(Frame(0.010).steps, 1);
    EXPECT_NEAR(AppState::stepAccumulator, 0.02 - 1.0 / 60, 1e-9);
}

TEST_F(AppTest, CatchUpStepRunsTheInterfaceOnceWithDrawingOff) {
    StartToMainLoop();
    UserInterface& ui = *gGame->userInterface;
    Frame(1.0 / 60.0);
    EXPECT_EQ(ui.undrawnFrames, 0);
    // Two steps are owed but one picture is shown, so one of them runs undrawn. The flag must be
    // back at 1 afterwards.
    Frame(2.0 / 60.0);
    EXPECT_EQ(ui.undrawnFrames, 1);
    EXPECT_EQ(RenderState::drawEnabled, 1);
    // A failed present with the device waiting for its reset: the step resets
    // it and ends, and the flag stays up for the rest of the frame.
    RenderState::deviceLost = 1;
    backend.device.cooperativeLevel = platform::DeviceResult::DeviceNotReset;
    Frame(2.0 / 60.0);
    EXPECT_EQ(ui.undrawnFrames, 1) << "skipped while the device is lost";
}

TEST_F(AppTest, EverySleepsOneMillisecond) {
    StartToMainLoop();
    const int before = backend.clock.sleepCalls;
    // The first frame is too short for a step and the second runs one; both must sleep.
    Frame(0.001);
    Frame(1.0 / 60.0);
    EXPECT_EQ(backend.clock.sleepCalls - before, 2);
}

TEST_F(AppTest, InactiveWindowFreezesPlay) {
    StartToMainLoop();
    gGame->state = STATE_PLAYING;
    backend.window.PushEvent(EventType::Activate, 0);
    const uint32_t steps = gGame->stepsRun;
    const int presents = backend.window.presents;
    // Half a second would run two steps in an active window, so an unchanged step count shows the
    // freeze.
    FrameReport r = Frame(0.5);
    EXPECT_FALSE(r.active);
    EXPECT_EQ(gGame->stepsRun, steps);
    EXPECT_TRUE(StartHeld(gGame->primaryPlayer)) << "the game was told and asks for the pause";
    EXPECT_EQ(backend.window.presents, presents + 1) << "the last frame is presented again";
    EXPECT_EQ(Frame(2.0).steps, 0);
    // On reactivation the owed time is at most two steps plus the cap.
    backend.window.PushEvent(EventType::Activate, 1);
    r = Frame(3.0);
    EXPECT_EQ(r.steps, 2);
    // Compared exactly, because the excess is discarded: 3 s less two steps is far above the 0.05
    // limit, so the accumulator is set to zero.
    EXPECT_EQ(r.accumulator, 0.0);
}

TEST_F(AppTest, LanguageChoiceAndIntroKeepRunningWithoutFocus) {
    // Each state gets a fresh start-up, so that the lost focus of the first does not reach the
    // second.
    for (int32_t state : {STATE_LANGUAGE_SELECT, STATE_INTRO}) {
        StartToMainLoop();
        gGame->state = state;
        backend.window.PushEvent(EventType::Activate, 0);
        EXPECT_EQ(Frame(1.0 / 60.0).steps, 1) << state;
        for (int p = 0; p < 4; ++p) EXPECT_FALSE(StartHeld(p)) << "told, and does nothing there";
        AppShutdown();
    }
}

TEST_F(AppTest, ActivationValues) {
    struct Case {
        EventType type;
        int param;
        uint8_t before, after;
    } cases[] = {{EventType::Activate, 1, 0, 1},
                 {EventType::Activate, 2, 0, 1},
                 {EventType::Activate, 7, 0, 0},
                 {EventType::Activate, 7, 1, 1},
                 {EventType::SetFocus, 0, 0, 1}};
    StartToMainLoop();
    gGame->state = STATE_PLAYING;
    for (const Case& c : cases) {
        AppState::appActive = c.before;
        HandleWindowEvent({c.type, c.param});
        EXPECT_EQ(AppState::appActive, c.after) << static_cast<int>(c.type) << " " << c.param;
    }
}

TEST_F(AppTest, QuitDuringCountdownIsKept) {
    AppStartup();
    backend.clock.SetAutoStep(1.0 / 60.0);
    CountdownPass();
    backend.window.PushEvent(EventType::Quit);
    // This takes the quit event off the queue, so the main loop can learn of it only if the
    // countdown remembers it.
    RunCountdown();
    EXPECT_NE(CountdownTick(), -999) << "the countdown ended early";
    FrameReport r;
    EXPECT_FALSE(MainLoopPass(&r));
}

TEST_F(AppTest, QuitFlagEndsTheLoop) {
    StartToMainLoop();
    // A normal pass first, so that the false result below is down to the flag alone.
    EXPECT_TRUE(MainLoopPass());
    AppState::quitRequested = 1;
    EXPECT_FALSE(MainLoopPass());
}

TEST_F(AppTest, DeviceChangeAsksForAPadProbeOnceInputExists) {
    AppStartup();
    HandleWindowEvent({EventType::DeviceChange, 7});  // before the input manager: ignored
    EXPECT_EQ(gGame->inputManager, nullptr);
    backend.clock.SetAutoStep(1.0 / 60.0);
    RunCountdown();
    ASSERT_NE(gGame->inputManager, nullptr);
    // Clears the request raised by creation, so that the 1 seen below must come from the second
    // device event.
    gGame->inputManager->Poll();  // the first poll probes and clears the request
    EXPECT_EQ(gGame->inputManager->probePads, 0);
    HandleWindowEvent({EventType::DeviceChange, 7});
    EXPECT_EQ(gGame->inputManager->probePads, 1);
}
