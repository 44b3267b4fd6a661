#include "tools/devlib/LevelGenerateRequest.h"

#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "level/Level.h"
#include "tools/devlib/RunStart.h"

namespace levelgen {

void GenerateRequestedLevel(Game& game, const LevelRequest& request) {
    game.NewRun(false);
    game.levelNumber = request.level;
    game.NewLevel();
    game.state = request.tutorial ? STATE_TUTORIAL : STATE_PLAYING;
    game.subState = request.tutorial ? SUB_TO_TUTORIAL : SUB_NORMAL;
    game.darkLevel = request.dark;
    SetLevelFlags(game, request);
    if (game.textureManager) game.textureManager->coffinCharacter = -1;
    if (game.level) game.level->Clear();
    // As the level loader does: the emitters of the last level go, so that a
    // level's draws (its ambient emitters take some) do not hang on what was
    // built before it and a seed builds the same level every time.
    if (game.particleSystem) game.particleSystem->Clear();
    if (game.entityList) game.entityList->Clear();
    SeedRandom(request.seed);
    if (!game.level) return;
    game.level->Generate();
    game.level->BuildBackdrop();
}

bool LoadRequestedLevel(Game& game, const LevelRequest& request) {
    if (request.dark) {
        GenerateRequestedLevel(game, request);
        return game.level != nullptr;
    }
    RunStart start;
    start.seed = request.seed;
    start.firstLevel = request.level;
    start.tutorial = request.tutorial;
    start.special = request;
    SetRunAtLoader(game, start);
    return StepLoaderToLevel(game) && game.level;
}

}  // namespace levelgen
