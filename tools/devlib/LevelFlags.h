// The special-level flags a generated level is asked for, shared by the run
// start (tarvtool play, level and world) and the one-level generation of the
// reach sweep, the tests and the benchmarks.
#pragma once

class Game;

namespace levelgen {

// The special level a run enters as its first level, as a run comes to it:
// through the entrance an earlier level opened (the flag that level's exit
// leaves set, which the loader's advance turns into the level entered), or
// with a feeling the room plan is asked for.
struct LevelFlags {
    // Entrances: swallowed by the giant worm, the jungle's two hidden doors, the
    // ice caves' ship, the temple's golden door.
    bool worm = false;
    bool market = false;
    bool castle = false;
    bool mothership = false;
    bool cityOfGold = false;
    // Feelings.
    bool yetiCave = false;
    bool lake = false;
    bool restless = false;
    bool lockedChest = false;
};

// Sets the game's special-level flags as the entry asks, after a run's start
// (which clears them all).
void SetLevelFlags(Game& game, const LevelFlags& special);

}  // namespace levelgen
