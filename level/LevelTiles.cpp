// How tiles leave the grid in play: Level::DestroyTile with its replacements,
// and the three tile passes the play states run every step.
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"

namespace {

constexpr float kLakeWaterLine = 72.0f;
constexpr float kLakeWaterDepth = 12.5f;
constexpr int32_t kLakeWaterTexture = 406;  // the lake's water, whatever sheet the block came from
constexpr int32_t kLadderBottomFrame = 2;

}  // namespace

bool Level::DestroyTile(Entity* tile) {
    if (!tile) return false;
    EntityFloor* floor = AsFloorTile(tile);

    if (game && game->lakeLevel && IsJungle() && tile->y <= kLakeWaterLine && floor) {
        // Most callers break the tile before they hand it over (a blast, a
        // dig): its gold and contents come out once.
        if (!floor->broken) floor->Break();
        // The water in its place is a tile of its own, with nothing sealed in.
        floor->broken = 0;
        floor->containedType = 0;
        floor->DestroyDecorations();
        floor->type = TYPE_WATER;
        floor->texture = game->textureManager ? game->textureManager->FindById(kLakeWaterTexture) : nullptr;
        floor->SetFrame(0);
        floor->width = floor->height = 1.0f;
        floor->isTerrain = 0;
        floor->castsShadow = 0;
        floor->depth = kLakeWaterDepth;
        floor->isSolid = 0;
        floor->isLiquid = 1;
        floor->lightColor[0] = 0.0f;
        floor->lightColor[1] = 0.05f;
        floor->lightColor[2] = 0.1f;
        floor->lightRadius = 1.0f;
        if (!floor->castsLight) {
            floor->castsLight = 1;
            if (game->entityList) game->entityList->AddLight(floor);
        }
        // Changed in place, the tile stays: it is no longer marked.
        floor->pendingRemoval = 0;
        return true;
    }

    if (game && game->entityList) game->entityList->RemoveLight(tile);
    if (game && game->particleSystem) game->particleSystem->DetachFrom(tile);
    int cell = CellIndexAt(tile->x, tile->y);
    if (cell == kNoCell || tiles[cell] != tile) {
        // A tile that moved off its centre is found by its own cell index.
        cell = tile->listIndex >= 0 && tile->listIndex < kGridCells && tiles[tile->listIndex] == tile
                   ? tile->listIndex
                   : kNoCell;
    }

    if (tile->type == TYPE_LADDER_TOP) {
        if (floor) floor->broken = 0;  // the ladder left in its place may break in turn
        tile->type = TYPE_LADDER;
        tile->SetFrame(kLadderBottomFrame);
        tile->isPlatform = 0;
        tile->pendingRemoval = 0;
        return true;
    }

    Entity* replacement = nullptr;
    if (floor && floor->hidesExit) {
        replacement = game ? game->CreateEntity(tile->x, tile->y, TYPE_EXIT, false) : nullptr;
        if (EntityFloor* door = AsFloorTile(replacement)) door->hidesExit = 1;
        if (replacement) {
            replacement->alpha = 0.0f;
            replacement->doorTarget = tile->doorTarget;
        }
        levelctx::PlaySoundAtListener("secret.wav");
    } else if (floor && floor->isDoorSupport) {
        replacement = game ? game->CreateEntity(tile->x, tile->y, TYPE_FIXED_PLATFORM, false) : nullptr;
    }

    // Whatever was stuck to or standing on the tile lets go of it.
    if (gGame && gGame->entityList) gGame->entityList->ForgetReferencesTo(tile);
    if (cell != kNoCell) {
        tiles[cell] = nullptr;
        delete tile;
        PlaceTile(cell, replacement);
    } else {
        delete tile;
        delete replacement;  // no cell to put it in
    }
    return true;
}

void Level::RunTilePasses(bool breakMarked) {
    // 1. Updates; a tile marked by its update breaks and leaves. DestroyTile
    // owns the cell: what it put there (or changed in place) stays.
    for (int i = 0; i < kGridCells; ++i) {
        Entity* tile = tiles[i];
        if (!tile) continue;
        tile->Update();
        if (!breakMarked || tiles[i] != tile || !tile->pendingRemoval) continue;
        if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
        DestroyTile(tile);
    }
    // 2. Buffer swaps and, in a step that changed tiles, the drain check.
    for (int i = 0; i < kGridCells; ++i) {
        EntityFloor* floor = AsFloorTile(tiles[i]);
        // Without the break in pass 1 a marked tile still leaves here, quietly.
        if (!breakMarked && floor && floor->pendingRemoval && !floor->isLiquid && !floor->isJiggly) {
            DestroyTile(floor);
            continue;
        }
        if (!floor || !(floor->isLiquid || floor->isJiggly)) continue;
        if (floor->isLiquid) floor->SwapLiquidBuffers();
        if (floor->isJiggly) floor->SwapJiggleBuffers();
        if (floor->isLiquid && game && game->rebuildTileBatch) floor->DrainIfUnsupported();
        if (floor->pendingRemoval) DestroyTile(floor);
    }
    // 3. Surface frames; what they mark leaves in the next step's pass 1.
    for (int i = 0; i < kGridCells; ++i) {
        EntityFloor* floor = AsFloorTile(tiles[i]);
        if (floor && floor->isLiquid) floor->UpdateLiquidSurfaceFrame();
    }
}
