/*
 * Turns world points into cells of a row-major grid and manages what the Level owns. Tiles, back
 * tiles and decorations are deleted here, both on destruction and when Clear empties the Level for
 * reuse. The tile-like list only borrows its entities, so removing one never deletes it.
 */
#include "level/Level.h"

#include <cmath>

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"

int GridColumnAt(float x) {
    // The floor matters left of the grid: x = -0.6 gives -1, where a bare cast would truncate to 0
    // and pass as a valid column.
    return static_cast<int>(std::floor(x + 0.5f));
}

int GridRowAt(float y) {
    // Rows count downwards while y grows upwards: y = 102 gives row 0 and y = 1 gives row 101.
    return static_cast<int>(std::floor(102.0f - (y - 0.5f)));
}

int GridIndexAt(float x, float y) {
    const int column = GridColumnAt(x);
    const int row = GridRowAt(y);
    // Column and row are checked one by one: a point just left of the grid is
    // outside, not the last cell of the row above (the intro stands there).
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return kNoCell;
    return row * kGridColumns + column;
}

int DoorCellIndexAt(float x, float y) {
    // Rounds a half towards the left: 22.5 is column 22, 22 too.
    return GridIndexAt(std::ceil(x - 0.5f), y);
}

Level::Level() = default;

Level::~Level() {
    DeleteGrid(backTiles);
    DeleteGrid(tiles);
    for (Entity*& decoration : decorations) {
        delete decoration;
        decoration = nullptr;
    }
}

void Level::DeleteGrid(Entity** grid) {
    for (int i = 0; i < kGridCells; ++i) {
        delete grid[i];
        grid[i] = nullptr;
    }
}

void Level::Clear() {
    DeleteGrid(tiles);
    DeleteGrid(backTiles);
    for (Entity*& decoration : decorations) {
        delete decoration;
        decoration = nullptr;
    }
    decorationCount = 0;
    for (int32_t& kind : roomKinds) kind = 0;
    if (game && game->entityList) {
        EntityList& list = *game->entityList;
        // These slots are only nulled, not deleted, unlike the grids and decorations above.
        for (Entity*& slot : list.layerEntities) slot = nullptr;
        list.layerCount = 0;
        for (Entity*& light : list.lights) light = nullptr;
        list.lightCount = 0;
    }
    if (game)
        for (int32_t& bound : game->tileListBounds) bound = 0;
    altExitX = altExitY = 0.0f;
}

void Level::AddTileLikeEntity(EntityActive* entity) {
    if (!entity || tileLikeCount >= kMaxTileLikeEntities) return;
    tileLikeEntities[tileLikeCount++] = entity;
    entity->isTileLike = 1;
}

void Level::RemoveTileLikeEntity(EntityActive* entity) {
    for (int i = 0; i < tileLikeCount; ++i) {
        if (tileLikeEntities[i] != entity) continue;
        // The last entry fills the gap, so removal does not keep the list's order.
        tileLikeEntities[i] = tileLikeEntities[tileLikeCount - 1];
        tileLikeEntities[tileLikeCount - 1] = nullptr;
        --tileLikeCount;
        return;
    }
}

void Level::PlaceTile(int index, Entity* tile) {
    if (index < 0 || index >= kGridCells) {
        delete tile;
        return;
    }
    // Storing the tile already in this cell must not delete it; a null tile simply empties the
    // cell.
    if (tiles[index] != tile) delete tiles[index];
    tiles[index] = tile;
    if (tile) tile->listIndex = index;
}

// The four area ranges do not overlap: level 8 is still jungle, level 9 ice caves. Without a game
// all four answer false.
bool Level::IsJungle() const {
    return game && game->levelNumber >= 5 && game->levelNumber <= 8;
}
bool Level::IsIceCaves() const {
    return game && game->levelNumber >= 9 && game->levelNumber <= 12;
}
bool Level::IsTemple() const {
    return game && game->levelNumber >= 13 && game->levelNumber <= 16;
}
bool Level::IsHell() const {
    return game && game->levelNumber >= 17 && game->levelNumber <= 20;
}
