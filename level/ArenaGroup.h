// The deathmatch arena catalogue the Level keeps: groups of arenas with their
// layouts, names and lock states. The interface's arena menus switch them on
// and off; Level::BuildArena builds the chosen one.
#pragma once

#include <cstdint>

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
