// Small readers of the game's level flags that the terrain tiles and the
// physics test all the time; each answers "no" while there is no Game. Also
// the few calls the terrain makes into the rest of the game (the factory, the
// sound system, the camera), which do nothing while there is no Game.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/EntityActive.h"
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
// A new active entity (rubble, nuggets, arrows, creatures) made by the factory
// and added to the world; null when it made nothing or something that is not
// active (a terrain type asked for here is a mistake of the caller).
inline EntityActive* CreateActive(float x, float y, int32_t type) {
    Entity* e = gGame ? gGame->CreateEntity(x, y, type, true) : nullptr;
    if (!e) return nullptr;
    auto* active = dynamic_cast<EntityActive*>(e);
    if (!active) delete e;
    return active;
}
// A one-shot sound at a world point, heard from the camera.
inline void PlaySoundAt(const char* name, float x, float y) {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySound(name, x, y, false);
}
inline void PlaySoundAtListener(const char* name) {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener(name);
}
// steps more of shaking, with at least that magnitude (hundredths of a tile).
inline void ShakeCamera(int32_t steps, int32_t magnitude) {
    if (!gCamera) return;
    gCamera->shakeSteps += steps;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, magnitude);
}

// The atlas cell that frame of the tile's tile set shows: tiles keep their
// frames remapped into the shared atlas, so a frame is compared through this.
inline int32_t AtlasCell(const Entity* tile, int32_t frame) {
    return ::TileAtlasCell(tile && tile->texture ? tile->texture->id : -1, frame);
}

// A draw of 0..n-1 from the one generator.
inline uint32_t Draw(uint32_t n) {
    return NextRandom() % n;
}

}  // namespace levelctx
