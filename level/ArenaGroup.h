// The deathmatch arena catalogue the Level keeps: groups of arenas with their
// layouts, names and lock states. The interface's arena menus switch them on
// and off; Level::BuildArena builds the chosen one.
#pragma once

#include <cstdint>

constexpr int kArenaGroupSlots = 12;  // groups 0..8 used
constexpr int kArenaGroupsUsed = 9;
constexpr int kArenasPerGroup = 8;
constexpr int kArenaCount = kArenaGroupsUsed * kArenasPerGroup;  // 72
constexpr int kArenaColumns = 20;
constexpr int kArenaRows = 12;
constexpr int kArenaCells = kArenaColumns * kArenaRows;  // 240

// Look and special flags of an arena; the dark themes keep the level the
// loader set and only add the dark flag.
enum ArenaTheme : int32_t {
    THEME_MINES = 0,
    THEME_JUNGLE = 1,
    THEME_ICE = 2,
    THEME_TEMPLE = 3,
    THEME_WORM = 4,
    THEME_MOTHERSHIP = 5,
    THEME_HELL = 6,
    THEME_HIVE = 7,
    THEME_COG = 8,
    THEME_DARK_MINES = 100,
    THEME_DARK_JUNGLE = 101,
    THEME_DARK_ICE = 102,
    THEME_DARK_TEMPLE = 103,
};

struct ArenaDef {
    char layout[kArenaCells + 2] = {};  // 20 x 12 codes, row 0 first, then a zero
    wchar_t name[128] = {};
    int32_t theme = 0;
    uint8_t enabled = 0;
};

struct ArenaGroup {
    wchar_t name[128] = {};
    ArenaDef arenas[kArenasPerGroup];
    uint8_t enabled = 0;
};

// An arena index from a menu item or the game, or 0 when it is outside the
// catalogue: a damaged index never reads past the 72 arenas.
inline int ArenaIndexOrFirst(int index) {
    return index >= 0 && index < kArenaCount ? index : 0;
}
