// A run handed to the loader as character selection hands it over, from a
// seed: the start-up load, the build seed every level of the run is built
// from, the joined players, the first level and the special level it may be.
// tarvtool play starts its runs so, and tarvtool level and tarvtool world
// build their level so, so that one seed and level give the same level in all
// three.
#pragma once

#include <cstdint>

#include "tools/devlib/LevelFlags.h"

class Game;

namespace levelgen {

struct RunStart {
    uint32_t seed = 1;
    int32_t humans = 1;      // players joined, 1..4
    int32_t firstLevel = 1;  // 1..20, the tutorial's 1..3; ignored for the camp
    bool camp = false;
    bool tutorial = false;
    LevelFlags special;
};

// Seeds the generator and makes gCamera and gGame (the caller deletes them).
// Call with the backend installed and the configuration set.
void MakeSeededGame(uint32_t seed);

// The start-up load of gGame, then the run set to enter its first level with
// the next loader steps (SetRunAtLoader).
void HandRunToLoader(Game& game, const RunStart& start);

// On a game past its start-up load: a new run set to enter its first level
// with the next loader steps, whatever the game ran before. The generator is
// seeded from the run's seed as well, so that the loader's draws before it
// reseeds for the level (the coffin's roll) hang on the seed alone.
void SetRunAtLoader(Game& game, const RunStart& start);

// Steps the loader until the run's first level is built; false when it never is.
bool StepLoaderToLevel(Game& game);

}  // namespace levelgen
