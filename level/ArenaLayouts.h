// The deathmatch arenas as the program writes them: for each of the 72 arenas
// in catalogue order its name key, its theme and its playing field (rows 2..9,
// columns 2..17 of the 20 x 12 layout; the two-cell 'B' border around it is
// the same for every arena). The catalogue, the layout checks and the
// developer tool read this one table.
#pragma once

#include <cstdint>
#include <string>

#include "level/ArenaGroup.h"

constexpr int kArenaFieldRows = 8;
constexpr int kArenaFieldColumns = 16;
constexpr int kArenaBorder = 2;

struct ArenaSource {
    const char* key;  // the name's string key
    int32_t theme;    // ArenaTheme
    const char* field[kArenaFieldRows];
};

extern const ArenaSource kArenaSources[kArenaCount];
// The name keys of groups 0..8.
extern const char* const kArenaGroupKeys[kArenaGroupsUsed];

// The whole 240-code layout of an arena (an index outside the catalogue gives
// arena 0's).
std::string ArenaLayoutText(int index);
