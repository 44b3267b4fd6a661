// The on-foot search of tools/devlib/LevelReach.h run over many built levels: every
// area of the adventure, its special levels and the tutorial, each from a run
// of seeds, counting the levels whose exit cannot be reached from the
// entrance. The generation tests, the developer tool and the benchmark run it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "tools/devlib/LevelGenerateRequest.h"
#include "tools/devlib/LevelReach.h"

class Game;

namespace levelgen {

// One kind of level the generator builds: a level number with its special flags.
struct ReachArea {
    const char* name;
    LevelRequest request;  // its seed is replaced by each seed of a sweep
    // The tutorial's rope lesson: its exit stands on a ledge the rope climbs,
    // so on foot the search stops there by design. Such a level counts as
    // sealed only when even the search that ignores gravity cannot join its
    // doors.
    bool ropeLesson = false;
};

// Every area of the adventure level by level, the special levels (worm, black
// market, haunted castle, mothership, city of gold, yeti cave, lake, restless
// dead, a dark level), level 16, the level-20 plan and the three tutorial levels.
std::span<const ReachArea> ReachSweepAreas();

// A sealed level found by a sweep.
struct SealedLevel {
    uint32_t seed;
    ReachResult result;
    bool walled;  // sealed even to the search that ignores gravity
    // The first kind of thing that, taken out of the level alone, opens the
    // way ("tiki traps", "push blocks", ...), or null when none of them does.
    const char* cause;
};

struct ReachSweep {
    int built = 0;
    int sealed = 0;  // on foot (a rope lesson's: walled in)
    int walled = 0;  // of those, sealed even to the search that ignores gravity
    int roped = 0;   // a rope lesson's levels that stop on foot at its ledge, left out of sealed
};

// What of a sealed built level opens the way when taken out (see SealedLevel).
const char* SealCause(const Level& level);

// Builds the area's level from each seed of firstSeed .. firstSeed + count - 1
// as tarvtool level --seed builds it (LoadRequestedLevel: so a sealed seed the
// sweep names can be printed and drawn) and searches it; calls onSealed (when
// given) for every sealed one while the level is still built (a rope lesson's
// level stopped at its ledge is counted apart, in roped, and is not passed
// on). Needs gGame past its start-up load (RunStart.h).
ReachSweep SweepReach(Game& game, const ReachArea& area, uint32_t firstSeed, int count,
                      const std::function<void(const SealedLevel&)>& onSealed = {});

}  // namespace levelgen
