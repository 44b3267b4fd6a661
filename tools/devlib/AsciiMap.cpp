/*
 * Turns text maps into level tiles and level tiles back into text. Build finds a tile type for
 * each character with TileTypeFor, has the game create the entity, adjusts it for characters that
 * share a type, and places it in the level. Render goes the other way and picks a character from
 * the type of the tile it finds. Both address the level by row * kGridColumns + column, with row 0
 * at the top. The two are not exact opposites: some flags are not printed, and a printed liquid
 * surface reads back as a marker.
 */
#include "tools/devlib/AsciiMap.h"

#include "game/EntityType.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"

namespace ascii_level {

// Rows count downwards while y grows upwards, so row 0 lies at y = kGridRows and each further row
// is one unit lower.
Marker CellCentre(int column, int row) {
    return {static_cast<float>(column), static_cast<float>(kGridRows - row)};
}

// Several characters share one type here, and Build tells them apart afterwards. Lower-case
// letters fall to the default, which is what makes markers empty cells.
int32_t TileTypeFor(char c) {
    switch (c) {
        case '#':
        case 'S':
        case 'D':
        case 'F':
            return TYPE_BLOCK;  // the area's block
        case '=':
            return TYPE_BORDER_WALL;
        case 'W':
            return TYPE_WATER;
        case 'L':
            return TYPE_LAVA;
        case 'A':
            return TYPE_ACID;
        case 'H':
            return TYPE_LADDER;
        case 'T':
            return TYPE_LADDER_TOP;
        case '-':
            return TYPE_FIXED_PLATFORM;
        case '^':
            return TYPE_SPIKES;
        case 'I':
            return TYPE_ICE_BLOCK;
        case '>':
        case '<':
            return TYPE_ARROWTRAP;
        case 'X':
            return TYPE_EXIT;
        default:
            return -1;
    }
}

// Fills the level from the map, its top-left character at (column0, row0);
// returns the markers. Characters outside the grid are left out.
std::map<char, Marker> Build(Level& level, const std::vector<std::string>& rows, int column0, int row0) {
    std::map<char, Marker> markers;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const char c = rows[i][j];
            // With the map's corner at column 3, row 5, the character rows[2][4] lands in column
            // 7, row 7.
            const int column = column0 + static_cast<int>(j);
            const int row = row0 + static_cast<int>(i);
            const Marker at = CellCentre(column, row);
            // Recorded before the grid test, so a letter outside the grid still gets its centre.
            // When a letter occurs twice, the later one in reading order wins.
            if (c >= 'a' && c <= 'z') markers[c] = at;
            const int32_t type = TileTypeFor(c);
            if (type < 0 || column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) continue;
            // Creating tiles needs a running game; without one, only the markers come back.
            EntityFloor* tile = AsFloorTile(gGame ? gGame->CreateEntity(at.x, at.y, type, false) : nullptr);
            if (!tile) continue;
            tile->firstUpdate = 0;  // built scenes start with their one-time work done
            // The tile was requested as the area's block, so its type is replaced here; Render
            // then prints 'F' instead of '#'.
            if (c == 'F') {         // the worm level's flesh, in any area
                tile->type = TYPE_WORM_BLOCK;
                tile->isJiggly = 1;
                tile->keepSprite = 1;
            }
            if (c == '=') tile->indestructible = 1;  // the border as the builders leave it
            if (c == 'S') tile->hidesExit = 1;
            if (c == 'D') tile->isDoorSupport = 1;
            if (c == '<') tile->facingLeft = 1;
            // Only lava has its own body frame here; water and acid share the other one. Render
            // later reads the frame to tell surface from body.
            if (tile->isLiquid) tile->SetFrame(type == TYPE_LAVA ? kLavaBodyFrame : kWaterBodyFrame);
            level.PlaceTile(row * kGridColumns + column, tile);
        }
    }
    return markers;
}

// The map's rows as the level now holds them (same legend; liquids show their
// surface tiles as lower-case 'w', 'l', 'a').
std::vector<std::string> Render(const Level& level, int column0, int row0, int columns, int rowsCount) {
    std::vector<std::string> out;
    for (int r = row0; r < row0 + rowsCount; ++r) {
        std::string line;
        for (int c = column0; c < column0 + columns; ++c) {
            // The requested window has to lie inside the grid: one column past the right edge has
            // the same index as the first column of the next row.
            const Entity* tile = level.TileAtIndex(r * kGridColumns + c);
            char ch = '.';
            if (tile) {
                const EntityFloor* floor = AsFloorTile(tile);
                // The surface frames are translated for this very tile by AtlasCell before the
                // comparison, because the plain constants need not match the frame it stores.
                const bool surface = floor && floor->isLiquid &&
                                     (floor->frame == levelctx::AtlasCell(floor, kWaterSurfaceFrame) ||
                                      floor->frame == levelctx::AtlasCell(floor, kLavaSurfaceFrame));
                switch (tile->type) {
                    // Blocks made from 'S' and 'D' also print as '#', since hidesExit and
                    // isDoorSupport are not looked at.
                    case TYPE_BLOCK_MINES:
                    case TYPE_BLOCK_JUNGLE:
                    case TYPE_BLOCK_ICE:
                    case TYPE_BLOCK_TEMPLE:
                    case TYPE_BLOCK_COG:
                    case TYPE_BLOCK_HELL:
                        ch = '#';
                        break;
                    case TYPE_BORDER_WALL:
                        ch = '=';
                        break;
                    case TYPE_WATER:
                        ch = surface ? 'w' : 'W';
                        break;
                    case TYPE_LAVA:
                        ch = surface ? 'l' : 'L';
                        break;
                    case TYPE_ACID:
                        ch = surface ? 'a' : 'A';
                        break;
                    case TYPE_LADDER:
                        ch = 'H';
                        break;
                    case TYPE_LADDER_TOP:
                        ch = 'T';
                        break;
                    case TYPE_FIXED_PLATFORM:
                        ch = '-';
                        break;
                    case TYPE_SPIKES:
                        ch = '^';
                        break;
                    case TYPE_ICE_BLOCK:
                        ch = 'I';
                        break;
                    case TYPE_WORM_BLOCK:
                        ch = 'F';
                        break;
                    case TYPE_EXIT:
                        ch = 'X';
                        break;
                    case TYPE_ARROWTRAP:
                        ch = tile->facingLeft ? '<' : '>';
                        break;
                    default:
                        // Marks a tile whose type the legend does not cover, so it is not mistaken
                        // for an empty cell.
                        ch = '?';
                        break;
                }
            }
            line += ch;
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace ascii_level
