// The particles' terrain in play: the global Game's level, asked at each
// particle's move (the level changes under a running ParticleSystem).
#include "engine/ParticleTerrain.h"
#include "game/Game.h"
#include "level/Level.h"

namespace {

const Level* CurrentLevel() {
    return gGame ? gGame->level : nullptr;
}

bool LevelSolidAt(const void*, float x, float y) {
    const Level* level = CurrentLevel();
    return level && level->IsSolidAt(x, y, true);
}

bool LevelLiquidAt(const void*, float x, float y) {
    const Level* level = CurrentLevel();
    return level && level->IsLiquidAt(x, y);
}

}  // namespace

ParticleTerrain GameLevelTerrain() {
    ParticleTerrain terrain;
    terrain.isSolid = LevelSolidAt;
    terrain.isLiquid = LevelLiquidAt;
    return terrain;
}
