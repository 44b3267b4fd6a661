// The deathmatch arena catalogue the Level keeps for the whole run: nine
// groups of eight arenas with their localised names, layouts and themes, and
// the locks they start with (the arena menus recompute the locks from the
// save whenever the deathmatch menu opens).
#include <cstring>
#include <cwchar>
#include <string>

#include "game/Game.h"
#include "level/ArenaLayouts.h"
#include "level/Level.h"

namespace {

std::wstring Widen(const char* key) {
    return std::wstring(key, key + std::strlen(key));
}

void CopyName(wchar_t (&to)[128], const wchar_t* text) {
    std::wcsncpy(to, text ? text : L"", 127);
    to[127] = 0;
}

const wchar_t* Localised(const char* key) {
    static thread_local std::wstring wide;
    wide = Widen(key);
    return gGame ? gGame->GetString(wide.c_str()) : L"";
}

// The first six groups are open from the start; the three packs that bosses
// open are not.
constexpr int kOpenGroups = 6;

}  // namespace

void Level::InitArenaCatalogue() {
    for (ArenaGroup& group : arenaGroups) group = ArenaGroup{};
    for (int i = 0; i < kArenaCount; ++i) {
        const int g = i / kArenasPerGroup;
        ArenaGroup& group = arenaGroups[g];
        if (i % kArenasPerGroup == 0) {
            CopyName(group.name, Localised(kArenaGroupKeys[g]));
            group.enabled = g < kOpenGroups ? 1 : 0;
        }
        ArenaDef& arena = group.arenas[i % kArenasPerGroup];
        const std::string layout = ArenaLayoutText(i);
        layout.copy(arena.layout, kArenaCells);
        arena.layout[kArenaCells] = 0;
        CopyName(arena.name, Localised(kArenaSources[i].key));
        arena.theme = kArenaSources[i].theme;
        // Hell's arenas wait for the player to have gone deep enough.
        arena.enabled = g < kOpenGroups && (g != 4 || (gGame && gGame->saveData.deepestLevel > 15)) ? 1 : 0;
    }
}
