#include "tools/devlib/RunStart.h"

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"

namespace levelgen {

namespace {

// After the run's start, which clears every special level's flag.
void EnterSpecial(Game& g, const SpecialEntry& special) {
    g.wormLevel = special.worm;
    g.blackMarket = special.market;
    g.hauntedCastle = special.castle;
    g.mothership = special.mothership;
    g.cityOfGold = special.cityOfGold;
    g.yetiCave = special.yetiCave;
    // The plan places the yeti's rooms only where it places no ice chamber,
    // which comes once a run: a yeti cave is a level of a run that has had it.
    if (special.yetiCave) g.kind15RoomUsed = 1;
    g.lakeLevel = special.lake;
    g.restlessDead = special.restless;
    g.lockedChestLevel = special.lockedChest;
}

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
    g.levelNumber = start.camp || start.tutorial ? 0 : start.firstLevel - 1;
    g.state = STATE_LOADING;
    g.subState = start.camp ? SUB_TO_LOBBY : start.tutorial ? SUB_TO_TUTORIAL : SUB_NORMAL;
    g.previousState = start.tutorial ? STATE_LOBBY : STATE_CHARSELECT;
    g.screenFade = 0.0f;  // the title and the menus have faded the screen in by now
    EnterSpecial(g, start.special);
}

}  // namespace levelgen
