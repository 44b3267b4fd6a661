// A generated level drawn as text, one character a grid cell, for the
// developer tool's "level" command and the generation tests. Tiles first;
// an entity of the EntityList shows in the cell of its position when that
// cell holds no tile. Legend:
//   '=' border   '#' terrain block   '%' other solid tile   '-' other open tile
//   'w' water  'l' lava  'a' acid   'H' ladder  'T' ladder top   '^' spikes
//   'I' ice block  '<' '>' arrow traps  't' tiki trap  'S' block hiding an exit
//   'E' entrance  'X' exit
//   entities: 'P' player or hired hand  'K' shopkeeper  'D' damsel  'M' other monster
//             '$' treasure  's' good for sale  'L' locked chest  'k' its key
//             'B' push block  'C' crush trap  'o' other item
//   '.' empty
#pragma once

#include <string>
#include <vector>

class Entity;
class EntityList;
class Level;

namespace levelgen {

char TileGlyph(const Entity& tile);
char EntityGlyph(const Entity& entity);
// Rows 0 .. rows - 1 of the grid, all 46 columns.
std::vector<std::string> RenderLevelMap(const Level& level, const EntityList* list, int rows);

}  // namespace levelgen
