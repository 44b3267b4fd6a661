// Stand-in until the level lands: the tile grid's owner as the Game sees it, and
// the deathmatch arena catalogue that the interface's arena locks switch on and
// off. The level issue replaces it with the grid, generation and the arenas.
#pragma once

#include <cstdint>

class Game;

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

    Game* game = nullptr;
    ArenaGroup arenaGroups[kArenaGroupSlots];
    int clears = 0;  // stand-in bookkeeping
};
