// One level generation as the loader runs it, for the developer tool, the
// tests and the benchmark: a fresh run at the given level with the given
// special-level flags, the Level, the particle emitters and the EntityList
// emptied, the generator seeded, then Level::Generate and Level::BuildBackdrop.
// The generator is seeded with the request's seed itself, so a seed names
// another level than the same seed of a run (LoadRequestedLevel, which the
// reach sweep and tarvtool level use).
#pragma once

#include <cstdint>

#include "tools/devlib/LevelFlags.h"

class Game;

namespace levelgen {

struct LevelRequest : LevelFlags {
    int32_t level = 1;
    uint32_t seed = 1;
    bool tutorial = false;
    bool dark = false;
};

// Needs gGame with its EntityList and Level.
void GenerateRequestedLevel(Game& game, const LevelRequest& request);

// The level as tarvtool level, play and world build it for the request's seed:
// a run started at it on the game (past its start-up load, see RunStart.h) and
// entered by the loader, a special level as a run enters it. A dark level,
// which the loader draws for itself and no run asks for, is generated
// directly. False when the loader built nothing.
bool LoadRequestedLevel(Game& game, const LevelRequest& request);

}  // namespace levelgen
