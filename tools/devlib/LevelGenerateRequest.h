// One level generation as the loader runs it, for the developer tool, the
// tests and the benchmark: a fresh run at the given level with the given
// special-level flags, the Level, the particle emitters and the EntityList
// emptied, the generator seeded, then Level::Generate and Level::BuildBackdrop.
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

}  // namespace levelgen
