// Small readers of the game's level flags that the terrain tiles and the
// physics test all the time; each answers "no" while there is no Game.
#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "game/Game.h"
#include "game/GameState.h"

class Level;

namespace levelctx {

inline Level* TheLevel() {
    return gGame ? gGame->level : nullptr;
}
inline int32_t LevelNumber() {
    return gGame ? gGame->levelNumber : 0;
}
inline bool LevelIn(int32_t first, int32_t last) {
    const int32_t n = LevelNumber();
    return n >= first && n <= last;
}
inline bool InMines() {
    return LevelIn(1, 4);
}
inline bool InJungle() {
    return LevelIn(5, 8);
}
inline bool InIceCaves() {
    return LevelIn(9, 12);
}
inline bool InTemple() {
    return LevelIn(13, 16);
}
inline bool InHell() {
    return LevelIn(17, 20);
}
inline bool WormLevel() {
    return gGame && gGame->wormLevel;
}
inline bool CityOfGold() {
    return gGame && gGame->cityOfGold && InTemple();
}
inline bool HauntedCastle() {
    return gGame && gGame->hauntedCastle;
}
inline bool Mothership() {
    return gGame && gGame->mothership;
}
inline bool LakeLevel() {
    return gGame && gGame->lakeLevel;
}
inline int32_t State() {
    return gGame ? gGame->state : STATE_PLAYING;
}
inline int32_t SubState() {
    return gGame ? gGame->subState : SUB_NORMAL;
}
inline bool RebuildStep() {
    return gGame && gGame->rebuildTileBatch;
}
inline void RequestTileRebuild() {
    if (gGame) gGame->rebuildTileBatch = 1;
}
// A draw of 0..n-1 from the one generator.
inline uint32_t Draw(uint32_t n) {
    return NextRandom() % n;
}

}  // namespace levelctx
