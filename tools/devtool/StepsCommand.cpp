// steps: starts the game headless (shell start-up and countdown), then runs N
// fixed steps of the state machine, one per frame, printing the state, the
// previous state and the sub-state after each step. --choose L takes language
// L in the language choice at the first step, as a player would; the
// configuration file the choice writes is restored afterwards.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/App.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Values without a case give "-"; the table prints the number beside the name, so such a sub-state
// can still be told apart.
const char* SubStateName(int32_t sub) {
    switch (sub) {
        case SUB_NORMAL:
            return "NORMAL";
        case SUB_TO_TUNNEL:
            return "TO_TUNNEL";
        case SUB_INTRO_ENTER:
            return "INTRO_ENTER";
        case SUB_TO_ENDING:
            return "TO_ENDING";
        case SUB_TUNNEL_TALK:
            return "TUNNEL_TALK";
        case SUB_TUNNEL_PAY:
            return "TUNNEL_PAY";
        case SUB_TO_LOBBY:
            return "TO_LOBBY";
        case SUB_TO_TITLE:
            return "TO_TITLE";
        case SUB_TO_DEATHMATCH:
            return "TO_DEATHMATCH";
        case SUB_TO_TUTORIAL:
            return "TO_TUTORIAL";
        case SUB_DM_COUNTDOWN:
            return "DM_COUNTDOWN";
        case SUB_TO_GAMEOVER:
            return "TO_GAMEOVER";
        case SUB_ENTER:
            return "ENTER";
        case SUB_LEAVE:
            return "LEAVE";
        case SUB_TUTORIAL_PAGE:
            return "TUTORIAL_PAGE";
        case SUB_OLMEC_SCENE:
            return "OLMEC_SCENE";
        case SUB_CREDITS:
            return "CREDITS";
        case SUB_CREDITS_DONE:
            return "CREDITS_DONE";
        case SUB_ANKH_REVIVAL:
            return "ANKH_REVIVAL";
        case SUB_ENDING_DIALOGUE:
            return "ENDING_DIALOGUE";
        case SUB_YAMA_SCENE:
            return "YAMA_SCENE";
        case SUB_QUICK_RESTART:
            return "QUICK_RESTART";
        case SUB_TO_WORM:
            return "TO_WORM";
        default:
            return "-";
    }
}

}  // namespace

// The backend is installed before AppStartup and removed only after AppShutdown, so the game has
// its platform for its whole life. It is a local object, so the pointer to it must be cleared
// before the function returns.
int RunSteps(const Args& args) {
    if (!InScratchRoot()) {
        std::fprintf(stderr, "steps: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // Text that is not a number counts as 0, which runs the start-up and prints only the table's
    // heading.
    const int count = std::atoi(Option(args, "--count", "10").c_str());
    const std::string choice = Option(args, "--choose", "");

    platform::HeadlessBackend backend;
    platform::Install(&backend);
    AppStartup();
    backend.clock.SetAutoStep(1.0 / 60.0);
    RunCountdown();
    // Stands in for the player's choice by setting both language fields and closing the choice
    // screen. It has to come after AppStartup, as it writes through gGame, and before the loop, so
    // the first step already sees it.
    if (!choice.empty()) {
        gGame->language = gGame->confirmedLanguage = std::atoi(choice.c_str());
        gGame->userInterface->languageChoiceOpen = 0;
    }
    std::printf("%6s  %-18s %-18s %-14s %s\n", "step", "state", "previous", "sub-state", "enter blocks");
    for (int step = 0; step < count; ++step) {
        // Each pass is given one frame of a sixtieth of a second, the length of a fixed step, so
        // that a row of the table stands for one step.
        backend.clock.ScriptFrames({1.0 / 60.0});
        FrameReport report;
        // A false result ends the run early, so fewer rows than --count may appear; shutdown still
        // follows.
        if (!MainLoopPass(&report)) break;
        const Game& g = *gGame;
        std::printf("%6u  %2d %-15s %2d %-15s %2d %-11s %d\n", g.stepsRun, g.state, GameStateName(g.state),
                    g.previousState, GameStateName(g.previousState), g.subState, SubStateName(g.subState),
                    g.enterBlocksRun);
    }
    AppShutdown();
    platform::Install(nullptr);
    return 0;
}

}  // namespace devtool
