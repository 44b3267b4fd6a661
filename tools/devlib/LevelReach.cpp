// The on-foot search from the entrance to the exit of a built level.
#include "tools/devlib/LevelReach.h"

#include <cmath>
#include <cstdlib>

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"

namespace levelgen {

namespace {

// Trunks are tested before solidity because the search climbs them, and solidity before platforms
// so that a tile with both flags stays impassable. Unlisted open tiles count as empty space.
uint8_t CellOfTile(const Entity* tile) {
    if (!tile) return REACH_OPEN;
    if (tile->type == TYPE_TREE_TRUNK) return REACH_TRUNK;
    if (tile->isSolid) return REACH_SOLID;
    if (tile->isPlatform) return REACH_PLATFORM;
    switch (tile->type) {
        case TYPE_LADDER:
        case TYPE_LADDER_TOP:
            return REACH_CLIMB;
        case TYPE_WATER:
        case TYPE_ACID:
            return REACH_LIQUID;
        case TYPE_LAVA:
            return REACH_DEADLY;
        default:
            return REACH_OPEN;
    }
}

void CellOfPoint(float x, float y, int& column, int& row) {
    column = GridColumnAt(x);
    row = GridRowAt(y);
}

// The visited cell nearest the goal, for a search that did not reach it.
void NoteStop(ReachResult& result, const ReachGrid& grid, int toColumn, int toRow) {
    // Distance is counted in columns plus rows, walls ignored: from (7, 18) to a goal at (10, 20)
    // it is 3 + 2 = 5. On a tie the first cell in row order stays. With nothing visited the stop
    // fields keep their defaults.
    int best = -1;
    for (int i = 0; i < grid.columns * grid.rows; ++i) {
        if (!result.visited[i]) continue;
        const int distance = std::abs(i % grid.columns - toColumn) + std::abs(i / grid.columns - toRow);
        if (best < 0 || distance < best) {
            best = distance;
            result.stopColumn = i % grid.columns;
            result.stopRow = i / grid.columns;
        }
    }
}

// Cells a move may not enter. Flesh is among them, and only a visit with whip set gets past it.
bool Blocked(uint8_t cell) {
    return cell == REACH_SOLID || cell == REACH_DEADLY || cell == REACH_TRUNK || cell == REACH_FLESH;
}
// Cells that can be stood on from above. Deadly cells block without supporting, so nobody walks
// across lava, while the top of a ladder or rope does hold the player.
bool Supports(uint8_t cell) {
    return cell == REACH_SOLID || cell == REACH_TRUNK || cell == REACH_PLATFORM || cell == REACH_CLIMB ||
           cell == REACH_FLESH;
}

}  // namespace

ReachGrid ReachGridOfLevel(const Level& level) {
    ReachGrid grid;
    grid.columns = kGridColumns;
    grid.rows = kGridRows;
    grid.cells.assign(kGridCells, REACH_OPEN);
    for (int i = 0; i < kGridCells; ++i) grid.cells[i] = CellOfTile(level.tiles[i]);
    const EntityList* list = level.game ? level.game->entityList : nullptr;
    if (!list) return grid;
    std::vector<int> shuttles;  // cells of the shuttle platforms, whose columns are laid last
    for (int i = 0; i < list->count; ++i) {
        const Entity* e = list->entities[i];
        // These kinds must be skipped before the cast below, which is unchecked and takes whatever
        // is left for an EntityActive.
        if (!e || e->kind == KIND_FLOOR || e->kind == KIND_BACKGROUND) continue;
        const auto& active = static_cast<const EntityActive&>(*e);
        if (!active.isTileLike) continue;
        int column = 0, row = 0;
        CellOfPoint(e->x, e->y, column, row);
        if (column < 0 || column >= grid.columns || row < 0 || row >= grid.rows) continue;
        uint8_t& cell = grid.cells[row * grid.columns + column];
        if (e->type == TYPE_ROPE) {
            // A rope fills only an open cell, so it cannot turn a wall or platform at the same
            // place into a way through.
            if (cell == REACH_OPEN) cell = REACH_CLIMB;
        } else if (e->type == TYPE_FLESH_BLOCK) {
            cell = REACH_FLESH;
        } else if (e->type == TYPE_SHUTTLE_PLATFORM) {
            shuttles.push_back(row * grid.columns + column);
        } else if (e->isSolid) {
            cell = REACH_SOLID;
        }
    }
    // Laid after the other entities so that solid ones already stand in the grid and end the
    // column. A shuttle in row 10 between solid cells in rows 6 and 14 makes rows 7 to 13
    // climbable. Climbable cells do not end it, so ropes, ladders and other shuttles can share the
    // column.
    for (int index : shuttles) {
        const int column = index % grid.columns, row = index / grid.columns;
        grid.cells[index] = REACH_CLIMB;
        for (int step : {-1, 1})
            for (int r = row + step; r >= 0 && r < grid.rows; r += step) {
                uint8_t& cell = grid.cells[r * grid.columns + column];
                if (cell != REACH_OPEN && cell != REACH_CLIMB) break;
                cell = REACH_CLIMB;
            }
    }
    return grid;
}

// Floods outward from the start by the moves a player on foot has, taking the newest cell first.
// It answers whether the goal can be reached, not by what shortest way. The search stops at the
// goal, so after a success visited and visitedCount cover only what was explored until then; after
// a failure they hold the whole reachable area.
ReachResult SearchReach(const ReachGrid& grid, int fromColumn, int fromRow, int toColumn, int toRow) {
    ReachResult result;
    const int cells = grid.columns * grid.rows;
    result.visited.assign(cells, 0);
    auto inside = [&](int c, int r) { return c >= 0 && c < grid.columns && r >= 0 && r < grid.rows; };
    if (!inside(fromColumn, fromRow) || !inside(toColumn, toRow)) return result;

    std::vector<int> open;
    open.reserve(cells);
    // whip: the move may enter a flesh block (a walk, or a step one up and one
    // across), which the player whips away first.
    auto visit = [&](int c, int r, bool whip = false) {
        if (!inside(c, r)) return;
        const uint8_t cell = grid.At(c, r);
        if (Blocked(cell) && !(whip && cell == REACH_FLESH)) return;
        uint8_t& seen = result.visited[r * grid.columns + c];
        if (seen) return;
        // Marked when queued rather than when taken out, so a cell enters the list at most once
        // and the loop must end.
        seen = 1;
        ++result.visitedCount;
        open.push_back(r * grid.columns + c);
    };
    // A start cell that is itself blocked is refused here, which leaves nothing visited and no
    // stopping cell.
    visit(fromColumn, fromRow);

    while (!open.empty()) {
        const int index = open.back();
        open.pop_back();
        const int c = index % grid.columns, r = index / grid.columns;
        if (c == toColumn && r == toRow) {
            result.reached = true;
            break;
        }
        const uint8_t here = grid.At(c, r), below = grid.At(c, r + 1);
        // Trunks cannot be entered, so climbing one means being in the cell beside it.
        const bool climbing =
            here == REACH_CLIMB || grid.At(c - 1, r) == REACH_TRUNK || grid.At(c + 1, r) == REACH_TRUNK;
        const bool swimming = here == REACH_LIQUID;
        const bool standing = Supports(below);

        if (!standing && !climbing && !swimming) {
            // In the air: fall, steering a column aside on the way.
            visit(c, r + 1);
            // The neighbour at the same height must be free too, or the fall would cut a corner
            // through a wall. From (5, 3) in open air the next cells are (5, 4), (4, 4) and (6,
            // 4).
            for (int side : {-1, 1})
                if (!Blocked(grid.At(c + side, r))) visit(c + side, r + 1);
            // No walking or jumping in mid-air: without this a jump could be chained into another.
            continue;
        }
        // A step over an edge is allowed; the cell beyond finds no support at its own turn and
        // falls from there.
        for (int side : {-1, 1}) visit(c + side, r, true);
        if (climbing || swimming) visit(c, r - 1);
        // Platforms and ladder tops hold the player but can be left downward, unlike solid ground.
        if (climbing || swimming || below == REACH_PLATFORM || below == REACH_CLIMB) visit(c, r + 1);
        // Deep in a liquid a jump is only a stroke, which the moves above cover.
        if (swimming && grid.At(c, r - 1) == REACH_LIQUID) continue;
        // Tries each height of a jump in turn. A blocked cell overhead ends the loop, so a ceiling
        // two cells up leaves only the moves through row r - 1. kReachJumpAcross is indexed by
        // height and needs an entry for each one up to kReachJumpUp.
        for (int up = 1; up <= kReachJumpUp; ++up) {
            if (Blocked(grid.At(c, r - up))) break;
            visit(c, r - up);
            for (int side : {-1, 1}) {
                // Flesh can be entered only one up and one across; the loop below treats it as
                // blocked.
                if (up == 1) visit(c + side, r - 1, true);
                for (int across = 1; across <= kReachJumpAcross[up]; ++across) {
                    // A wall ends the sideways flight on this side at this height; the other side
                    // and greater heights are still tried. Cells reached in the air fall when
                    // their turn comes.
                    if (Blocked(grid.At(c + side * across, r - up))) break;
                    visit(c + side * across, r - up);
                }
            }
        }
    }

    if (!result.reached) NoteStop(result, grid, toColumn, toRow);
    return result;
}

// Floods in the four directions with no regard for gravity, jump height or danger; only solid
// cells and trunks stop it. A goal reached here but not by SearchReach is therefore not walled
// off, only beyond the moves on foot.
ReachResult SearchOpenReach(const ReachGrid& grid, int fromColumn, int fromRow, int toColumn, int toRow) {
    ReachResult result;
    result.visited.assign(grid.columns * grid.rows, 0);
    auto inside = [&](int c, int r) { return c >= 0 && c < grid.columns && r >= 0 && r < grid.rows; };
    if (!inside(fromColumn, fromRow) || !inside(toColumn, toRow)) return result;
    std::vector<int> open;
    auto visit = [&](int c, int r) {
        if (!inside(c, r)) return;
        const uint8_t cell = grid.At(c, r);
        // Flesh, lava and liquids pass, unlike in Blocked.
        if (cell == REACH_SOLID || cell == REACH_TRUNK) return;
        uint8_t& seen = result.visited[r * grid.columns + c];
        if (seen) return;
        seen = 1;
        ++result.visitedCount;
        open.push_back(r * grid.columns + c);
    };
    visit(fromColumn, fromRow);
    while (!open.empty()) {
        const int index = open.back();
        open.pop_back();
        const int c = index % grid.columns, r = index / grid.columns;
        if (c == toColumn && r == toRow) {
            result.reached = true;
            break;
        }
        visit(c - 1, r);
        visit(c + 1, r);
        visit(c, r - 1);
        visit(c, r + 1);
    }
    if (!result.reached) NoteStop(result, grid, toColumn, toRow);
    return result;
}

// Gives -1 for both coordinates of a door without a cell. The searches reject those as outside the
// grid and return unreached with nothing visited. With 46 columns, cell index 100 splits into
// column 8, row 2.
void DoorCells(const Level& level, int& entranceColumn, int& entranceRow, int& exitColumn, int& exitRow) {
    const int entrance = DoorCellIndexAt(level.entranceX, level.entranceY);
    const int exit = DoorCellIndexAt(level.exitX, level.exitY);
    entranceColumn = entrance == kNoCell ? -1 : entrance % kGridColumns;
    entranceRow = entrance == kNoCell ? -1 : entrance / kGridColumns;
    exitColumn = exit == kNoCell ? -1 : exit % kGridColumns;
    exitRow = exit == kNoCell ? -1 : exit / kGridColumns;
}

namespace {

// Takes the search as a function pointer so that both kinds share the door lookup, the grid
// building and the naming of the room where a failed search stopped.
ReachResult SearchDoors(const Level& level, ReachResult (*search)(const ReachGrid&, int, int, int, int)) {
    int fromColumn = 0, fromRow = 0, toColumn = 0, toRow = 0;
    DoorCells(level, fromColumn, fromRow, toColumn, toRow);
    ReachResult result = search(ReachGridOfLevel(level), fromColumn, fromRow, toColumn, toRow);
    if (!result.reached && result.stopColumn >= 0)
        result.stopRoom = level.RoomIndexAt(static_cast<float>(result.stopColumn), 102.0f - result.stopRow);
    return result;
}

}  // namespace

ReachResult SearchLevelReach(const Level& level) {
    return SearchDoors(level, SearchReach);
}

ReachResult SearchLevelOpenReach(const Level& level) {
    return SearchDoors(level, SearchOpenReach);
}

// Marks only empty cells, so tiles and entities stay readable. Columns must be the width of the
// searched grid, since it turns row and column into an index of visited: with 46, row 2 column 8
// reads entry 100. The map is taken by value, leaving the caller's copy unmarked, and may have
// fewer rows than the grid.
std::vector<std::string> MarkReached(std::vector<std::string> map, const ReachResult& result, int columns) {
    for (size_t r = 0; r < map.size(); ++r) {
        for (size_t c = 0; c < map[r].size() && static_cast<int>(c) < columns; ++c) {
            const size_t i = r * columns + c;
            if (i < result.visited.size() && result.visited[i] && map[r][c] == '.') map[r][c] = '+';
        }
    }
    return map;
}

}  // namespace levelgen
