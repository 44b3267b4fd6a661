// A level as an ASCII map: builds tiles from a small text grid and prints the
// grid back, for the developer tool's runs and for the tests. Each character is
// one grid cell; the first line is the top. Legend:
//   '#' the area's block (terrain, breakable)
//   '=' border wall, indestructible as the level and arena builders leave it
//   'W' water   'L' lava   'A' acid   (printed 'w', 'l', 'a' where they show the surface)
//   'H' ladder  'T' ladder top (one-way platform)   '-' plain platform (type 60)
//   '^' spikes  'I' ice block   'F' flesh block (jiggles)
//   'S' block that hides an exit ('X' once revealed)  'D' block that supports a door
//   '>' arrow trap facing right   '<' arrow trap facing left   'X' exit door (open)
//   'a'..'z' empty cell whose centre is remembered as a marker
//   '.' or ' ' empty
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Level;

namespace ascii_level {

struct Marker {
    float x, y;
};

// The world centre of grid cell (column, row).
Marker CellCentre(int column, int row);
// The tile request of a map character, or -1 for an empty cell.
int32_t TileTypeFor(char c);
// Fills the level from the map, its top-left character at (column0, row0),
// through the entity factory; returns the markers. Characters outside the
// grid are left out.
std::map<char, Marker> Build(Level& level, const std::vector<std::string>& rows, int column0 = 0,
                             int row0 = 0);
// The rows of the grid as the level now holds them, in the same legend.
std::vector<std::string> Render(const Level& level, int column0, int row0, int columns, int rowCount);

}  // namespace ascii_level
