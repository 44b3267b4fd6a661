#include "tools/devlib/LevelFlags.h"

#include "game/Game.h"

namespace levelgen {

void SetLevelFlags(Game& g, const LevelFlags& special) {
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

}  // namespace levelgen
