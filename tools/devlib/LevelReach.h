// Whether a built level can be finished on foot: a search over the grid with a
// simple model of a player who walks, falls any height, jumps as high and as
// far as the player's own physics carry him (a ledge grab included), climbs
// the ladders, ropes and tree trunks already there, swims, and passes platforms from below.
// Solid terrain and solid tile-like entities (push blocks, closed doors) stop
// him. No bombs, ropes of his own or items are used. The generation tests, the
// developer tool and the template checks run it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Level;

namespace levelgen {

// How far the model player gets from one standing cell with a jump: straight
// up by at most kReachJumpUp cells (the jump rises about a cell and a half; a
// grab of the ledge above makes it two), then sideways at that height by at
// most kReachJumpAcross[up] cells, then down as far as he falls. A running
// jump covers about six cells before it comes back to its own height, so
// these stay within what a player can do.
constexpr int kReachJumpUp = 2;
constexpr int kReachJumpAcross[kReachJumpUp + 1] = {0, 5, 4};

// One cell of the grid as the model sees it.
enum ReachCell : uint8_t {
    REACH_OPEN = 0,      // air, decorations, spikes, doors
    REACH_SOLID = 1,     // stops the player from every side
    REACH_PLATFORM = 2,  // stands on it, passes it from below and drops through it
    REACH_CLIMB = 3,     // ladder, vine or rope: climbs up and down
    REACH_LIQUID = 4,    // swims in every direction
    REACH_DEADLY = 5,    // lava: never entered, never stood on
    REACH_TRUNK = 6,     // a tree trunk: solid, but a player beside it clings and climbs
    REACH_FLESH =
        7,  // a flesh block of the worm: stands on it; walks or steps up one into it, whipping it away
};

// The grid the search runs on, columns x rows, row 0 at the top of the level.
struct ReachGrid {
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> cells;  // ReachCell by row * columns + column
    uint8_t At(int column, int row) const {
        if (column < 0 || column >= columns || row < 0 || row >= rows) return REACH_SOLID;
        return cells[row * columns + column];
    }
};

struct ReachResult {
    bool reached = false;
    std::vector<uint8_t> visited;  // 1 for every cell the model player stood or moved in
    int visitedCount = 0;
    // When the exit was not reached: the visited cell nearest the exit (by
    // cells) and the room of the plan it lies in.
    int stopColumn = -1, stopRow = -1, stopRoom = -1;
};

// The grid of a built level: tiles of the Level, tile-like entities of its
// game's EntityList (flesh blocks as REACH_FLESH; the column a shuttle
// platform travels, from its cell up and down to the next solid cell, as
// REACH_CLIMB: it carries the player both ways).
ReachGrid ReachGridOfLevel(const Level& level);

// The search from one cell to another over a grid.
ReachResult SearchReach(const ReachGrid& grid, int fromColumn, int fromRow, int toColumn, int toRow);

// The coarser search that ignores gravity: it moves to any side through every
// cell that does not stop the player (lava included). A level it calls sealed
// has a wall across its path; one that only the search above calls sealed
// asks for a climb or a jump the player cannot make.
ReachResult SearchOpenReach(const ReachGrid& grid, int fromColumn, int fromRow, int toColumn, int toRow);

// The cells of a built level's entrance and exit doors. A door stands on its
// cell's centre or, the entrance of level 20, half a cell to its right; both
// are the door's own cell.
void DoorCells(const Level& level, int& entranceColumn, int& entranceRow, int& exitColumn, int& exitRow);

// The search from the entrance door to the exit door of a built level.
ReachResult SearchLevelReach(const Level& level);
ReachResult SearchLevelOpenReach(const Level& level);

// The printed level with every reached open cell shown as '+'.
std::vector<std::string> MarkReached(std::vector<std::string> map, const ReachResult& result, int columns);

}  // namespace levelgen
