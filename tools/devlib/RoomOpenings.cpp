#include "tools/devlib/RoomOpenings.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "level/RoomKind.h"
#include "tools/devlib/LevelReach.h"

namespace levelgen {

RoomOpenings PromisedOpenings(int32_t kind, int32_t kindAbove, int32_t doorFlag, bool pathRunsUp) {
    RoomOpenings o;
    // (The top of a hive goes on into the room below it, as a drop does.)
    const bool underDrop = kindAbove == ROOM_PATH_DROP || kindAbove == ROOM_COFFIN_DROP ||
                           kindAbove == ROOM_SPIDER_DROP_LEFT || kindAbove == ROOM_SPIDER_DROP_RIGHT ||
                           kindAbove == ROOM_HIVE_TOP;
    // The coffin rooms of the path are path rooms with a coffin.
    const bool coffin = kind >= ROOM_COFFIN_PATH && kind <= ROOM_COFFIN_LANDING;
    if (coffin) kind -= ROOM_COFFIN_PATH - ROOM_PATH;
    // The yeti's rooms take the place of a path, drop or landing room.
    const bool yeti = kind >= ROOM_YETI && kind <= ROOM_YETI_LANDING;
    if (yeti) kind -= ROOM_YETI - ROOM_PATH;
    // The halves of the spider lair stand in for the rooms of the walk they
    // were made from (never a door room): each keeps its outer side as a path
    // or landing room keeps it, a half made from a drop room as a drop room
    // does, with its bottom. The edge the halves share is theirs to keep.
    if (kind >= ROOM_SPIDER_LEFT && kind <= ROOM_SPIDER_DROP_RIGHT) {
        if (doorFlag != 0) return o;
        const bool leftHalf = kind == ROOM_SPIDER_LEFT || kind == ROOM_SPIDER_DROP_LEFT;
        const bool drop = kind == ROOM_SPIDER_DROP_LEFT || kind == ROOM_SPIDER_DROP_RIGHT;
        o.top = underDrop;
        o.bottom = drop;
        if (!drop || !underDrop) {
            o.left = leftHalf;
            o.right = !leftHalf;
            o.sidesEnteredOnly = drop;
        }
        return o;
    }
    const bool pathKind = kind >= ROOM_SIDE && kind <= ROOM_PATH_LANDING;
    if (!pathKind) return o;
    // A door room is always one of the plain kinds: no coffin or yeti lies in it.
    if (doorFlag != 0 && (coffin || yeti)) return o;
    const int32_t startDoor = pathRunsUp ? 2 : 1;  // the door where the walk begins
    if (doorFlag == startDoor) {
        o.door = true;
        if (kind == ROOM_PATH_DROP)
            o.bottom = true;
        else
            o.left = o.right = true;
        return o;
    }
    if (doorFlag != 0) {  // the door where the walk ends
        o.door = true;
        if (underDrop)
            o.top = true;
        else
            o.left = o.right = o.sidesEnteredOnly = true;
        return o;
    }
    switch (kind) {
        case ROOM_PATH:
            o.left = o.right = true;
            break;
        case ROOM_PATH_DROP:
            o.bottom = true;
            if (underDrop)
                o.top = true;
            else
                o.left = o.right = o.sidesEnteredOnly = true;
            break;
        case ROOM_PATH_LANDING:
            o.top = o.left = o.right = true;
            break;
        default:
            break;
    }
    return o;
}

bool CodeMayStop(char code, RoomSelector selector) {
    if (code == 'm' && selector == RoomSelector::Mothership) return false;
    // The mines' '#' is a powder keg, solid until it blows up; elsewhere a book.
    if (code == '#') return selector == RoomSelector::Mines;
    // Blocks, blocks by chance or in some areas, solid tile-like things and
    // the tiles a code lays in its own cell. Liquids (lava too), ladders,
    // spikes, platforms, doors, monsters and items do not stop the search.
    static constexpr std::string_view kStops = "123qf4,vrtdi.BnDEyMbk|*zZehxAcTmO+=IYU";
    return code != '\0' && kStops.find(code) != std::string_view::npos;
}

bool OpeningsJoined(const char* room, const RoomOpenings& openings, RoomSelector selector) {
    constexpr int W = kRoomTemplateColumns, H = kRoomTemplateRows;
    auto open = [&](int c, int r) { return !CodeMayStop(room[r * W + c], selector); };
    std::vector<int> region(W * H, -1);
    int regions = 0;
    for (int start = 0; start < W * H; ++start) {
        if (region[start] >= 0 || !open(start % W, start / W)) continue;
        std::vector<int> stack = {start};
        region[start] = regions;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int c = i % W, r = i / W;
            const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= W || n[1] < 0 || n[1] >= H) continue;
                const int j = n[1] * W + n[0];
                if (region[j] >= 0 || !open(n[0], n[1])) continue;
                region[j] = regions;
                stack.push_back(j);
            }
        }
        ++regions;
    }
    for (int g = 0; g < regions; ++g) {
        auto touches = [&](auto inside) {
            for (int i = 0; i < W * H; ++i)
                if (region[i] == g && inside(i % W, i / W)) return true;
            return false;
        };
        if (openings.left && !touches([](int c, int) { return c == 0; })) continue;
        if (openings.right && !touches([](int c, int) { return c == W - 1; })) continue;
        if (openings.top && !touches([](int, int r) { return r == 0; })) continue;
        if (openings.bottom && !touches([&](int c, int r) {
                return r == H - 1 && c >= openings.bottomFirst && c <= openings.bottomLast;
            }))
            continue;
        if (openings.door && !touches([&](int c, int r) { return room[r * W + c] == '9'; })) continue;
        return true;
    }
    return !openings.Any();
}

bool SideMeetsNeighbours(const char* room, bool rightSide, RoomSelector selector, bool enteredOnly) {
    constexpr int W = kRoomTemplateColumns, H = kRoomTemplateRows;
    const int column = rightSide ? W - 1 : 0;
    // Each cell of the edge column: open, surely a block, or either.
    enum { kOpen, kBlock, kEither };
    int cells[H];
    std::vector<int> either;
    for (int r = 0; r < H; ++r) {
        const char code = room[r * W + column];
        if (!CodeMayStop(code, selector))
            cells[r] = kOpen;
        else if (std::strchr("1qBb.", code))
            cells[r] = kBlock;
        else
            cells[r] = kEither, either.push_back(r);
    }
    for (uint32_t outcome = 0; outcome < (1u << either.size()); ++outcome) {
        bool block[H];
        for (int r = 0; r < H; ++r) block[r] = cells[r] == kBlock;
        for (size_t k = 0; k < either.size(); ++k) block[either[k]] = (outcome >> k) & 1;
        if (block[4]) return false;
        if (enteredOnly) continue;
        int s = 4;
        while (s + 1 < H && !block[s + 1]) ++s;
        if (s > 6) return false;
    }
    return true;
}

namespace {

// Whether a code is a block only half the time: the half block, and in the
// temple the wall block of its tombs.
bool HalfBlock(char code, RoomSelector selector) {
    return code == '2' || (code == 't' && selector == RoomSelector::Temple);
}

// How the half blocks of a room stand for a walk: all there, all gone, or
// all there but those of the bottom row, which open the floor under a player
// whose jump the others hold down.
enum class HalfBlocks { kStand, kGone, kFloorGone };

// The room as the on-foot search sees it, with a border of solid cells round
// it. pitBelow: the room's way does not go on down, so a player who falls
// through a gap in its bottom row has lost it; the border under the room is
// then a pit he never comes back from.
ReachGrid RoomGrid(const char* room, RoomSelector selector, HalfBlocks halfBlocks, bool pitBelow) {
    constexpr int W = kRoomTemplateColumns, H = kRoomTemplateRows;
    ReachGrid grid;
    grid.columns = W + 2;
    grid.rows = H + 2;
    grid.cells.assign(grid.columns * grid.rows, REACH_SOLID);
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            const char code = room[r * W + c];
            uint8_t cell = REACH_OPEN;
            if (HalfBlock(code, selector))
                cell = halfBlocks == HalfBlocks::kStand || (halfBlocks == HalfBlocks::kFloorGone && r < H - 1)
                           ? REACH_SOLID
                           : REACH_OPEN;
            else if (CodeMayStop(code, selector))
                cell = REACH_SOLID;
            else if (std::strchr("LPHGQ", code))
                cell = REACH_CLIMB;
            else if (code == 'w' || code == 'J')
                cell = REACH_LIQUID;
            grid.cells[(r + 1) * grid.columns + c + 1] = cell;
        }
    if (pitBelow)
        for (int c = 0; c < grid.columns; ++c) grid.cells[(H + 1) * grid.columns + c] = REACH_DEADLY;
    return grid;
}

bool WalkedWith(const char* room, const RoomOpenings& openings, RoomSelector selector,
                HalfBlocks halfBlocks) {
    constexpr int W = kRoomTemplateColumns, H = kRoomTemplateRows, kSideRow = 4;
    const ReachGrid grid = RoomGrid(room, selector, halfBlocks, !openings.bottom);
    auto at = [&](int c, int r) { return (r + 1) * grid.columns + c + 1; };
    int doorCell = -1;
    for (int i = 0; i < W * H; ++i)
        if (room[i] == '9') doorCell = at(i % W, i / W);
    // Where the player may come in, and the cells that let him out.
    struct Way {
        bool in, out;
        std::vector<int> cells;
    };
    std::vector<Way> ways;
    const bool sidesOut = !openings.sidesEnteredOnly;
    // He comes in by a side at row 4, or where that side is first open below it.
    auto side = [&](int c) {
        int r = kSideRow;
        while (r + 1 < H && grid.cells[at(c, r)] == REACH_SOLID) ++r;
        return at(c, r);
    };
    if (openings.left) ways.push_back({true, sidesOut, {side(0)}});
    if (openings.right) ways.push_back({true, sidesOut, {side(W - 1)}});
    // From a drop above he falls in through any open cell of the top row (the
    // gap of the room above may lie over any of them); each is a way in.
    if (openings.top)
        for (int c = 0; c < W; ++c)
            if (grid.cells[at(c, 0)] != REACH_SOLID) ways.push_back({true, false, {at(c, 0)}});
    if (openings.bottom) {
        Way bottom{false, true, {}};
        for (int c = openings.bottomFirst; c <= openings.bottomLast; ++c)
            bottom.cells.push_back(at(c, H - 1));
        ways.push_back(bottom);
    }
    // The door is where the walk begins unless the sides only lead in.
    const bool doorIn = !openings.sidesEnteredOnly || !openings.left;
    if (openings.door && doorCell >= 0) ways.push_back({doorIn, true, {doorCell}});
    for (size_t from = 0; from < ways.size(); ++from) {
        if (!ways[from].in) continue;
        const int start = ways[from].cells[0];
        if (grid.cells[start] == REACH_SOLID) return false;
        // The goal lies in the solid border: the search runs over every cell it reaches.
        const ReachResult result = SearchReach(grid, start % grid.columns, start / grid.columns, 0, 0);
        for (size_t to = 0; to < ways.size(); ++to) {
            if (to == from || !ways[to].out) continue;
            bool reached = false;
            for (int cell : ways[to].cells) reached = reached || result.visited[cell];
            if (!reached) return false;
        }
    }
    return true;
}

}  // namespace

bool OpeningsWalked(const char* room, const RoomOpenings& openings, RoomSelector selector) {
    for (HalfBlocks halfBlocks : {HalfBlocks::kStand, HalfBlocks::kGone, HalfBlocks::kFloorGone})
        if (!WalkedWith(room, openings, selector, halfBlocks)) return false;
    return true;
}

namespace {

// Calls judge with every outcome of the markers from cell `from` on; stops
// when it returns false.
template <typename Judge>
bool Expand(std::string& room, int from, RoomSelector selector, Judge& judge) {
    const std::span<const RoomPieceSet> sets = RoomPieceSetsOf(selector);
    for (int p = from; p < kRoomTemplateCells; ++p) {
        bool marker = false;
        for (const RoomPieceSet& set : sets) {
            if (set.marker != room[p]) continue;
            marker = true;
            for (const RoomPiece& piece : set.pieces) {
                std::string next = room;
                for (int row = 0; row < 4 && piece.rows[row]; ++row)
                    for (int k = 0; piece.rows[row][k]; ++k) {
                        const int cell = p + row * kRoomTemplateColumns + k;
                        if (cell < kRoomTemplateCells) next[cell] = piece.rows[row][k];
                    }
                if (!Expand(next, p + 1, selector, judge)) return false;
            }
        }
        if (marker) return true;
    }
    return judge(room);
}

bool Joined(std::string room, RoomSelector selector, const RoomOpenings& openings, bool halfBlocksStop) {
    if (!halfBlocksStop)
        for (char& code : room)
            if (code == '2') code = '0';
    return OpeningsJoined(room.c_str(), openings, selector);
}

}  // namespace

std::string FirstSealedOutcome(const char* roomTemplate, RoomSelector selector, const RoomOpenings& openings,
                               bool halfBlocksStop) {
    std::string room(roomTemplate, kRoomTemplateCells);
    std::string sealed;
    auto judge = [&](const std::string& outcome) {
        if (Joined(outcome, selector, openings, halfBlocksStop)) return true;
        sealed = outcome;
        return false;
    };
    Expand(room, 0, selector, judge);
    return sealed;
}

std::string FirstUnmetSide(const char* roomTemplate, RoomSelector selector, const RoomOpenings& openings) {
    std::string room(roomTemplate, kRoomTemplateCells);
    std::string unmet;
    auto judge = [&](const std::string& outcome) {
        const bool only = openings.sidesEnteredOnly;
        const bool met = (!openings.left || SideMeetsNeighbours(outcome.c_str(), false, selector, only)) &&
                         (!openings.right || SideMeetsNeighbours(outcome.c_str(), true, selector, only));
        if (!met) unmet = outcome;
        return met;
    };
    Expand(room, 0, selector, judge);
    return unmet;
}

std::string FirstUnwalkedOutcome(const char* roomTemplate, RoomSelector selector,
                                 const RoomOpenings& openings) {
    std::string room(roomTemplate, kRoomTemplateCells);
    std::string unwalked;
    auto judge = [&](const std::string& outcome) {
        if (OpeningsWalked(outcome.c_str(), openings, selector)) return true;
        unwalked = outcome;
        return false;
    };
    Expand(room, 0, selector, judge);
    return unwalked;
}

std::vector<std::string> RoomOutcomes(const char* roomTemplate, RoomSelector selector) {
    std::string room(roomTemplate, kRoomTemplateCells);
    std::vector<std::string> outcomes;
    auto judge = [&](const std::string& outcome) {
        outcomes.push_back(outcome);
        return true;
    };
    Expand(room, 0, selector, judge);
    return outcomes;
}

bool DropEnteredFromBeside(const char* neighbour, const char* drop, bool dropOnRight, RoomSelector selector) {
    constexpr int W = kRoomTemplateColumns, H = kRoomTemplateRows, kSideRow = 4;
    for (const HalfBlocks halfBlocks : {HalfBlocks::kStand, HalfBlocks::kGone}) {
        const ReachGrid left = RoomGrid(dropOnRight ? neighbour : drop, selector, halfBlocks, false);
        const ReachGrid right = RoomGrid(dropOnRight ? drop : neighbour, selector, halfBlocks, false);
        // The two rooms in one grid, still bordered by solid cells.
        ReachGrid grid;
        grid.columns = 2 * W + 2;
        grid.rows = H + 2;
        grid.cells.assign(grid.columns * grid.rows, REACH_SOLID);
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c) {
                grid.cells[(r + 1) * grid.columns + c + 1] = left.cells[(r + 1) * left.columns + c + 1];
                grid.cells[(r + 1) * grid.columns + W + c + 1] = right.cells[(r + 1) * right.columns + c + 1];
            }
        const int edge = dropOnRight ? W : W + 1;  // the neighbour's column beside the drop
        int row = kSideRow + 1;
        while (row < H && grid.At(edge, row + 1) != REACH_SOLID) ++row;
        if (grid.At(edge, row) == REACH_SOLID) return false;
        const ReachResult result = SearchReach(grid, edge, row, 0, 0);
        const int first = dropOnRight ? W + 1 : 1;
        bool out = false;
        for (int c = first; c < first + W; ++c) out = out || result.visited[H * grid.columns + c];
        if (!out) return false;
    }
    return true;
}

bool FootholdsJoinAcross(const char* left, const char* right, RoomSelector selector, int edge) {
    constexpr int W = kRoomTemplateColumns, H = kRoomTemplateRows;
    const ReachGrid rooms[2] = {RoomGrid(left, selector, HalfBlocks::kGone, true),
                                RoomGrid(right, selector, HalfBlocks::kGone, true)};
    // The left room's last columns and the right room's first, between a
    // solid row above and the pit below.
    ReachGrid grid;
    grid.columns = 2 * edge;
    grid.rows = H + 2;
    grid.cells.assign(grid.columns * grid.rows, REACH_SOLID);
    for (int r = 0; r <= H; ++r)
        for (int c = 0; c < edge; ++c) {
            const int row = r + 1;
            grid.cells[row * grid.columns + c] = rooms[0].cells[row * rooms[0].columns + W - edge + c + 1];
            grid.cells[row * grid.columns + edge + c] = rooms[1].cells[row * rooms[1].columns + c + 1];
        }
    auto footholds = [&](int first) {
        std::vector<int> cells;
        for (int r = 1; r <= H; ++r)
            for (int c = first; c < first + edge; ++c)
                if (grid.At(c, r) == REACH_OPEN && grid.At(c, r + 1) == REACH_SOLID)
                    cells.push_back(r * grid.columns + c);
        return cells;
    };
    const std::vector<int> sides[2] = {footholds(0), footholds(edge)};
    if (sides[0].empty() || sides[1].empty()) return true;
    for (int from = 0; from < 2; ++from) {
        bool joined = false;
        for (size_t k = 0; k < sides[from].size() && !joined; ++k) {
            const int start = sides[from][k];
            const ReachResult result = SearchReach(grid, start % grid.columns, start / grid.columns, 0, 0);
            for (int cell : sides[1 - from]) joined = joined || result.visited[cell];
        }
        if (!joined) return false;
    }
    return true;
}

SealedOutcomes CountSealedOutcomes(const char* roomTemplate, RoomSelector selector,
                                   const RoomOpenings& openings, bool halfBlocksStop) {
    std::string room(roomTemplate, kRoomTemplateCells);
    SealedOutcomes count;
    auto judge = [&](const std::string& outcome) {
        ++count.total;
        if (!Joined(outcome, selector, openings, halfBlocksStop)) ++count.sealed;
        return true;
    };
    Expand(room, 0, selector, judge);
    return count;
}

}  // namespace levelgen
