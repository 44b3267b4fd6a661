/*
 * Renders a built level as rows of characters for reading by eye or comparing in tests.
 * RenderLevelMap lays the tiles through TileGlyph first and then fills cells still empty from the
 * entity list through EntityGlyph. Both glyph functions depend on the order of their tests, since
 * an object can match several.
 */
#include "tools/devlib/LevelGenerateMap.h"

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "level/LevelGenerateSupport.h"

namespace levelgen {

char TileGlyph(const Entity& tile) {
    const EntityFloor* floor = AsFloorTile(&tile);
    // Tested before the types, or a block hiding the exit would show as plain terrain.
    if (floor && floor->hidesExit && tile.type != TYPE_EXIT) return 'S';
    switch (tile.type) {
        case TYPE_BORDER_WALL:
            return '=';
        case TYPE_WATER:
            return 'w';
        case TYPE_LAVA:
            return 'l';
        case TYPE_ACID:
            return 'a';
        case TYPE_LADDER:
            return 'H';
        case TYPE_LADDER_TOP:
            return 'T';
        case TYPE_SPIKES:
            return '^';
        case TYPE_ICE_BLOCK:
            return 'I';
        case TYPE_ARROWTRAP:
            return tile.facingLeft ? '<' : '>';
        case TYPE_TIKITRAP:
            return 't';
        case TYPE_ENTRANCE:
            return 'E';
        case TYPE_EXIT:
            return 'X';
        default:
            break;
    }
    if (tile.isSolid) return tile.isTerrain ? '#' : '%';
    return '-';
}

// Special cases come before general ones: shopkeeper and damsel before the monster kind, and goods
// for sale before the item types, so a gem on sale shows 's' and not '$'.
char EntityGlyph(const Entity& e) {
    const auto* active = dynamic_cast<const EntityActive*>(&e);
    if (e.kind == KIND_PLAYER) return 'P';
    if (e.type == TYPE_SHOPKEEPER) return 'K';
    if (e.type == TYPE_DAMSEL) return 'D';
    if (e.kind == KIND_MONSTER) return 'M';
    if (active && active->forSale) return 's';
    if (e.type == TYPE_LOCKED_CHEST) return 'L';
    if (e.type == TYPE_KEY) return 'k';
    // Relies on the treasure types being contiguous in the type enumeration; a type inserted
    // between these two would show as treasure.
    if (e.type >= TYPE_CHEST && e.type <= TYPE_GEM_1600) return '$';
    if (e.type == TYPE_PUSH_BLOCK || e.type == TYPE_POWDERKEG) return 'B';
    if (e.type == TYPE_CRUSHTRAP) return 'C';
    return 'o';
}

std::vector<std::string> RenderLevelMap(const Level& level, const EntityList* list, int rows) {
    // Only the upper end is clamped, so callers must pass zero or more rows.
    if (rows > kGridRows) rows = kGridRows;
    std::vector<std::string> map(static_cast<size_t>(rows), std::string(kGridColumns, '.'));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            if (const Entity* tile = level.tiles[CellOf(c, r)]) map[r][c] = TileGlyph(*tile);
    if (!list) return map;
    for (int i = 0; i < list->count; ++i) {
        const Entity* e = list->entities[i];
        if (!e || e->type == TYPE_PRICE_TAG) continue;
        const int c = GridColumnAt(e->x), r = GridRowAt(e->y);
        if (c < 0 || c >= kGridColumns || r < 0 || r >= rows) continue;
        // The first entity in the list keeps the cell; later ones there do not show.
        if (map[r][c] != '.') continue;
        map[r][c] = EntityGlyph(*e);
    }
    return map;
}

}  // namespace levelgen
