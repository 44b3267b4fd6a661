#include "tools/devlib/RunStart.h"

#include <algorithm>

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"

namespace levelgen {

namespace {

constexpr int32_t kTutorialLevels = 3;

}  // namespace

void MakeSeededGame(uint32_t seed) {
    SeedRandom(seed);
    gCamera = new Camera();
    gGame = new Game();
}

void HandRunToLoader(Game& g, const RunStart& start) {
    // The start-up load, as the shell's countdown runs it.
    RunLoadingStage(0);
    RunLoadingStage(2);
    SetRunAtLoader(g, start);
}

void SetRunAtLoader(Game& g, const RunStart& start) {
    g.fixedBuildSeed = start.seed;

    // What character selection leaves behind.
    for (int n = 0; n < kMaxPlayers; ++n) {
        CharSelectSlot& slot = g.userInterface->charSlots[n];
        slot.joined = slot.ready = n < start.humans ? 1 : 0;
        slot.bot = 0;
        slot.character = n;
        g.playerRecords[n].joined = n < start.humans ? 1 : 0;
    }
    g.joinedPlayers = start.humans;
    g.NewRun(false);
    g.levelNumber = start.camp       ? 0
                    : start.tutorial ? std::clamp(start.firstLevel, 1, kTutorialLevels) - 1
                                     : start.firstLevel - 1;
    g.state = STATE_LOADING;
    g.subState = start.camp ? SUB_TO_LOBBY : start.tutorial ? SUB_TO_TUTORIAL : SUB_NORMAL;
    g.previousState = start.tutorial ? STATE_LOBBY : STATE_CHARSELECT;
    g.screenFade = 0.0f;  // the title and the menus have faded the screen in by now
    SetLevelFlags(g, start.special);
    SeedRandom(start.seed);
}

bool StepLoaderToLevel(Game& g) {
    constexpr int kLoaderSteps = 600;  // far more than the loader takes
    for (int step = 0; step < kLoaderSteps && g.state == STATE_LOADING; ++step) {
        g.AdvanceTimers(1.0 / 60.0);
        g.Step();
    }
    return g.state != STATE_LOADING;
}

}  // namespace levelgen
