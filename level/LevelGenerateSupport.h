// Small helpers shared by the level generation files (the room plan, the room
// interpreter, the shop stocking, the build, the passes and the backdrop):
// draws on the one generator, cell access by column and row, tile creation
// into the grid and the game's level flags. Only the generation code includes it.
#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "game/Entity.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"
#include "level/RoomPlan.h"

namespace levelgen {

// One draw modulo n (0 when n is not positive, without drawing).
inline uint32_t Draw(int32_t n) {
    return n > 0 ? NextRandom() % static_cast<uint32_t>(n) : 0u;
}
// "1 in n": one draw modulo n equals 0.
inline bool OneIn(int32_t n) {
    return n > 0 && NextRandom() % static_cast<uint32_t>(n) == 0;
}
// The low bit of one draw.
inline uint32_t Bit() {
    return NextRandom() & 1u;
}

inline bool InGrid(int column, int row) {
    return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}
inline int CellOf(int column, int row) {
    return row * kGridColumns + column;
}
// The tile of a cell, or null outside the grid (column and row checked apart).
inline Entity* TileAt(const Level& level, int column, int row) {
    return InGrid(column, row) ? level.tiles[CellOf(column, row)] : nullptr;
}
inline float CellX(int column) {
    return static_cast<float>(column);
}
inline float CellY(int row) {
    return static_cast<float>(kGridRows - row);
}
inline bool IsType(const Entity* tile, int32_t type) {
    return tile && tile->type == type;
}
inline bool IsSolidTile(const Entity* tile) {
    return tile && tile->isSolid;
}
inline bool IsLiquidType(int32_t type) {
    return type == TYPE_WATER || type == TYPE_LAVA || type == TYPE_ACID;
}
inline bool IsLiquidTile(const Entity* tile) {
    return tile && IsLiquidType(tile->type);
}
inline EntityFloor* Floor(Entity* tile) {
    return AsFloorTile(tile);
}

// A tile of that type made through the factory (not added to the world) and
// stored in the cell; null when the factory made nothing or the cell is off
// the grid. A tile already in the cell is replaced and deleted.
Entity* PutTile(Level& level, int column, int row, int32_t type);
// The same at a point (x, y) of the world, stored in the point's cell.
Entity* PutTileAtPoint(Level& level, float x, float y, int32_t type);
// A tile made at the point (x, y) but stored in the given cell, for a tile
// that stands off its cell's centre.
Entity* PutTileInCell(Level& level, int column, int row, float x, float y, int32_t type);
// An entity made through the factory at the point and added to the world.
Entity* Add(float x, float y, int32_t type);
// A decoration made through the factory and appended to the level's list; null
// (and nothing kept) when the list is full.
Entity* AddDecoration(Level& level, float x, float y, int32_t type, int32_t frame, float width, float height,
                      float depth = -1.0f);
// The size the factory gives a door frame: every door's frame is drawn at it.
constexpr float kDoorFrameSize = 3.5f;
// A spiked ball on its chain of five links, hung from a push block at the point.
void MakeSpikeBallOnChain(float x, float y);
// Shows a level feeling: its text as message line 1 and an empty line 2.
void ShowFeeling(const char* key);

inline Game& G() {
    return *gGame;
}

}  // namespace levelgen
