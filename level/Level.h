// Stand-in until the level lands: the tile grid's owner as the Game sees it, and
// the deathmatch arena catalogue that the interface's arena locks switch on and
// off. The level issue replaces it with the grid, generation and the arenas.
#pragma once

#include <cstdint>

class Entity;
class EntityActive;
class Game;

constexpr int kLevelColumns = 46;
constexpr int kLevelRows = 102;
constexpr int kLevelCells = kLevelColumns * kLevelRows;
constexpr int kTileLikeCapacity = 720;
constexpr int kRoomCount = 48;
constexpr int kMaxDecorations = 512;

// The cell index of a point (column floor(x + 0.5), row floor(102.5 - y)), or
// -99 when its column or its row is off the grid.
int GridIndexAt(float x, float y);

constexpr int kArenaGroupSlots = 12;  // groups 0..8 used
constexpr int kArenasPerGroup = 8;

struct ArenaDef {
    char layout[242] = {};
    wchar_t name[128] = {};
    int32_t theme = 0;
    uint8_t enabled = 0;
};

struct ArenaGroup {
    wchar_t name[128] = {};
    ArenaDef arenas[kArenasPerGroup];
    uint8_t enabled = 0;
};

class Level {
public:
    void Clear() { ++clears; }
    void InitArenaCatalogue() {}
    // Stores the entity and sets its isTileLike while fewer than 720 are listed.
    void AddTileLikeEntity(EntityActive* entity);
    void RemoveTileLikeEntity(EntityActive* entity);
    // The tile at the point is solid, or (withTileLike) a tile-like entity other
    // than a rope segment contains it.
    bool IsSolidAt(float x, float y, bool withTileLike) const;
    // The tile of the point's cell, or null (also outside the grid).
    Entity* GetTileAt(float x, float y) const;
    // The room of the plan under a point, clamped to 0..47.
    int32_t RoomIndexAt(float x, float y) const;

    Entity* tiles[kLevelCells] = {};  // by row x 46 + column; null an empty cell
    EntityActive* tileLikeEntities[kTileLikeCapacity] = {};
    int32_t tileLikeCount = 0;
    int32_t roomKinds[kRoomCount] = {};
    Entity* decorations[kMaxDecorations] = {};  // slots 0..decorationCount-1 used
    int32_t decorationCount = 0;
    int32_t layoutVariant = 0;  // also a remembered decoration index, kept through the depth sort

    Game* game = nullptr;
    ArenaGroup arenaGroups[kArenaGroupSlots];
    int clears = 0;  // stand-in bookkeeping
};
