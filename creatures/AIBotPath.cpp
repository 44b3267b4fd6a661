// The bot's path grid and its best-first search: 21 x 17 cells around the grid
// origin, classified from the tiles, springs and flesh blocks; the moves a
// platform body can make from a cell (walks, gap jumps, steps up, drops,
// ladders, trunks, swimming, springs, blasting) with their costs; and the
// linked path the follower walks.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

// TryStep multiplies this by the columns travelled, so a move three columns over into a flesh
// block costs 45 in either direction.
constexpr int32_t kFleshStepCost = 15;  // per column; a vertical step costs one column's worth
// Keeps a straight upward step into a flesh block from being free: with no columns travelled the
// product is 0, and this raises it to 15.
constexpr int32_t kFleshMinCost = 15;

// Rounds to the nearest whole cell, for rows as well as columns. It uses floor because a plain
// cast rounds towards zero and would shift negative positions: -0.7 gives -1 here, while casting
// -0.2 would give 0.
int OriginColumn(float originX) {
    return static_cast<int>(std::floor(originX + 0.5f));
}

bool IsTrunk(const Entity* tile) {
    return tile && tile->type == TYPE_TREE_TRUNK;
}

// Cells a body can stay in without a solid cell beneath them. SetGoalCell accepts them as goals
// and TryStep spares them the air cost.
bool StandableClass(int32_t type) {
    return type == CELL_CLIMBABLE || type == CELL_TRUNK_RIGHT || type == CELL_TRUNK_LEFT;
}

}  // namespace

// Writes gx and gy even when it returns false, and they then lie outside the grid. CellAt and
// SetGoalCell rely on that to clamp to the nearest border, so callers that index with them
// directly must test the result first.
bool AIBot::InWindow(float x, float y, int& gx, int& gy) const {
    const int dx = static_cast<int>(std::floor(x + 0.5f)) - OriginColumn(originX);
    const int dy = static_cast<int>(std::floor(y + 0.5f)) - OriginColumn(originY);
    gx = dx + kBotGridHalfColumns;
    gy = dy + kBotGridHalfRows;
    return dx >= -kBotGridHalfColumns && dx <= kBotGridHalfColumns && dy >= -kBotGridHalfRows &&
           dy <= kBotGridHalfRows;
}

// Clamps instead of failing, so a position outside the window yields the nearest border cell.
// PlanPath can therefore use the result as its start without a null test.
PathCell* AIBot::CellAt(float x, float y) {
    int gx = 0, gy = 0;
    InWindow(x, y, gx, gy);
    gx = gx < 0 ? 0 : gx >= kBotGridColumns ? kBotGridColumns - 1 : gx;
    gy = gy < 0 ? 0 : gy >= kBotGridRows ? kBotGridRows - 1 : gy;
    return Cell(gx, gy);
}

// Everything beyond the grid reads as open, so no wall or floor is assumed there. A cell in row 0
// consequently looks as if it had nothing under it, and TryStep has to exempt the border cells
// from its air cost.
int32_t AIBot::CellTypeAt(const PathCell* cell, int dx, int dy) const {
    if (!cell) return CELL_OPEN;
    const int gx = cell->gx + dx;
    const int gy = cell->gy + dy;
    if (gx < 0 || gx >= kBotGridColumns || gy < 0 || gy >= kBotGridRows) return CELL_OPEN;
    return Cell(gx, gy)->type;
}

// Marks a rectangle of 2*rx+1 by 2*ry+1 cells: rx 2 and ry 1 cover 15. Cells outside the window
// are skipped, not clamped, or a distant danger would mark the border. ClassifyCells clears the
// flag, so marks must be made after it.
void AIBot::MarkAvoidArea(float x, float y, int rx, int ry) {
    for (int i = -rx; i <= rx; ++i)
        for (int j = -ry; j <= ry; ++j) {
            int gx = 0, gy = 0;
            if (InWindow(x + static_cast<float>(i), y + static_cast<float>(j), gx, gy))
                Cell(gx, gy)->avoid = 1;
        }
}

bool AIBot::IsCellAvoided(float x, float y) const {
    int gx = 0, gy = 0;
    return InWindow(x, y, gx, gy) && Cell(gx, gy)->avoid;
}

void AIBot::ResetGrid() {
    for (int gx = 0; gx < kBotGridColumns; ++gx)
        for (int gy = 0; gy < kBotGridRows; ++gy) {
            PathCell& c = *Cell(gx, gy);
            // Wipes the parent, next and list links of the previous plan along with the flags. The
            // cell's own indices go too, which is why they are written again right after.
            c = PathCell{};
            c.gx = gx;
            c.gy = gy;
        }
    for (int i = 0; i < kBotGridCells; ++i) openList[i] = closedList[i] = nullptr;
    openCount = closedCount = 0;
}

// The tests run in order of precedence, so a solid tile wins over a liquid and a liquid over
// spikes. Flesh blocks and then springs are applied last because they override whatever class the
// tile gave.
void AIBot::ClassifyCells() {
    if (!gGame || !gGame->level) return;
    const Level& level = *gGame->level;
    const int column0 = OriginColumn(originX);
    const int row0 = OriginColumn(originY);
    // On levels 13 to 20 a liquid tile counts as lava. It gets no water flag, and TryStep refuses
    // to enter it.
    const bool lava = gGame->levelNumber >= 13 && gGame->levelNumber <= 20;
    for (int gx = 0; gx < kBotGridColumns; ++gx)
        for (int gy = 0; gy < kBotGridRows; ++gy) {
            PathCell& c = *Cell(gx, gy);
            c.tileX = column0 + gx - kBotGridHalfColumns;
            c.tileY = row0 + gy - kBotGridHalfRows;
            c.avoid = 0;
            const float x = static_cast<float>(c.tileX);
            const float y = static_cast<float>(c.tileY);
            const Entity* tile = level.GetTileAt(x, y);
            const auto* floor =
                tile && tile->kind == KIND_FLOOR ? static_cast<const EntityFloor*>(tile) : nullptr;
            const bool liquid = floor && floor->isLiquid;
            if (tile && tile->isSolid) {
                c.type = CELL_SOLID;
            } else if (liquid) {
                c.type = lava ? CELL_LAVA : CELL_WATER;
                c.water = lava ? 0 : 1;
            } else if (tile && tile->type == TYPE_SPIKES) {
                c.type = CELL_SPIKES;
            } else if (level.ClimbableAt(x, y) > 0) {
                c.type = CELL_CLIMBABLE;
                c.climbable = 1;
            } else if (IsTrunk(level.GetTileAt(x - 1.0f, y))) {
                // The class names the side the trunk is on: with a trunk in column 4, the cell in
                // column 5 becomes CELL_TRUNK_LEFT. ExpandCell uses that side to step onto the
                // trunk's top.
                c.type = CELL_TRUNK_LEFT;
            } else if (IsTrunk(level.GetTileAt(x + 1.0f, y))) {
                c.type = CELL_TRUNK_RIGHT;
            } else {
                c.type = level.IsSolidAt(x, y, true) ? CELL_SOLID : CELL_OPEN;
            }
            // Only a solid tile that is not a ladder can be blasted. The indestructible mark goes
            // into noEntry, which bars the cell to every move, whatever the bot carries.
            if (tile && tile->isSolid && tile->type != TYPE_LADDER && tile->type != TYPE_LADDER_TOP &&
                !liquid) {
                c.bombable = 1;
                c.noEntry = tile->indestructible;
            }
            const Entity* likeTile = level.FindTileLikeAt(x, y);
            if (likeTile && likeTile->type == TYPE_FLESH_BLOCK) {
                c.fleshBlock = 1;
                // Solid here lets the block serve as floor for the cell above, while fleshBlock
                // lets TryStep admit and price a step into it.
                c.type = CELL_SOLID;
            }
        }
    if (!gGame->entityList) return;
    const EntityList& list = *gGame->entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        const Entity* e = list.entities[i];
        // The kind test has to come before the cast below, as the list holds entities of several
        // kinds.
        if (!e || e->type != TYPE_SPRING || e->kind != KIND_ITEM) continue;
        const auto* spring = static_cast<const EntityActive*>(e);
        if (!spring->touchesOthers || spring->holder) continue;
        int gx = 0, gy = 0;
        // This must follow the tile loop, which would otherwise overwrite the spring with the
        // class of the tile behind it.
        if (InWindow(e->x, e->y, gx, gy)) Cell(gx, gy)->type = CELL_SPRING;
    }
}

// Turns a wanted position into a cell the bot can stay in. A target outside the window becomes the
// border cell nearest to it, so the bot heads that way and can plan again from there.
void AIBot::SetGoalCell(float x, float y) {
    const int b = approachOffset;
    // The offset serves one call only. In the arena it pulls the goal towards the bot: offset 2,
    // bot at 10 and target at 15 give 13. A hired hand aims behind its leader: a leader at 15
    // facing left gives 17.
    if (b > 0) {
        float shift = static_cast<float>(b);
        if (arena)
            shift = x > owner->x ? -shift : shift;
        else if (hiredHand && owner->leader)
            shift = owner->leader->facingLeft ? shift : -shift;
        x += shift;
    }
    approachOffset = 0;

    int gx = 0, gy = 0;
    InWindow(x, y, gx, gy);
    gx = gx < 0 ? 0 : gx >= kBotGridColumns ? kBotGridColumns - 1 : gx;
    gy = gy < 0 ? 0 : gy >= kBotGridRows ? kBotGridRows - 1 : gy;
    PathCell* chosen = Cell(gx, gy);
    const int32_t t = chosen->type;
    const bool standable =
        t != CELL_SOLID && t != CELL_SPIKES && (CellTypeAt(chosen, 0, -1) == CELL_SOLID || StandableClass(t));
    if (!standable) {
        // The search starts from the grid's centre, which is kept untested if no floor cell is at
        // least as near. For a goal at (14,8) the centre (10,8) scores 16, so a floor cell at
        // (12,5), scoring 4+9=13, replaces it.
        PathCell* best = Cell(kBotGridHalfColumns, kBotGridHalfRows);
        int bestDistance = (best->gx - gx) * (best->gx - gx) + (best->gy - gy) * (best->gy - gy);
        for (int cx = 0; cx < kBotGridColumns; ++cx)
            for (int cy = 0; cy < kBotGridRows; ++cy) {
                PathCell* c = Cell(cx, cy);
                if (c->type == CELL_SOLID || CellTypeAt(c, 0, -1) != CELL_SOLID) continue;
                const int d = (cx - gx) * (cx - gx) + (cy - gy) * (cy - gy);
                if (d <= bestDistance) {
                    best = c;
                    bestDistance = d;
                }
            }
        chosen = best;
    }
    goalCell = chosen;
    goalX = chosen->tileX;
    goalY = chosen->tileY;
}

// Returns the cell only if it was in this list already. Null means either added or list full, so a
// caller that must know which looks at cell->list afterwards, as TryStep does.
PathCell* AIBot::AddToList(PathCell** list, int32_t& count, PathCell* cell) {
    // Each grid position has one cell, so the cell's own list link tells
    // whether that position is listed already.
    if (cell->list == list) return cell;
    // A cell is in one list at most and each list holds every cell at most
    // once, so the count never passes the grid's size; the test keeps it so.
    if (count >= kBotGridCells) return nullptr;
    list[count++] = cell;
    cell->list = list;
    return nullptr;
}

PathCell* AIBot::FindBestOpenCell() {
    PathCell* best = nullptr;
    // Only scores below kBotUnreached can win, so the result is null when no open cell has one.
    // The 64-bit sum keeps two large 32-bit parts from overflowing, and of equal scores the
    // earliest entry wins.
    int64_t bestScore = kBotUnreached;
    for (int32_t i = 0; i < openCount; ++i) {
        const int64_t score = static_cast<int64_t>(openList[i]->g) + openList[i]->h;
        if (score < bestScore) {
            bestScore = score;
            best = openList[i];
        }
    }
    return best;
}

// Offers one move to the search. False means the move is refused; true means the target is listed,
// whether or not this route improved it. The caller's cost is only a proposal, which the rules
// below may replace.
bool AIBot::TryStep(PathCell* from, int dx, int32_t cost, int dy) {
    if (goalReached) return false;  // the search ends the moment the goal gets a parent
    const int gx = from->gx + dx;
    const int gy = from->gy + dy;
    if (gx < 0 || gx >= kBotGridColumns || gy < 0 || gy >= kBotGridRows) return false;
    PathCell* q = Cell(gx, gy);
    if (q->noEntry || q->type == CELL_LAVA) return false;
    // Solid tiles can be entered only by blasting: in the arena, with a bomb in hand, and not
    // while wandering.
    if (q->bombable && !(arena && owner->record && owner->record->bombs > 0 && mode != BOTMODE_WANDER))
        return false;
    // Spikes may be walked into on the level from firm ground, but not dropped onto or jumped up
    // to.
    if (q->type == CELL_SPIKES && !(dy == 0 && CellTypeAt(from, 0, -1) == CELL_SOLID && !from->bombable))
        return false;
    if (q->fleshBlock && dy != 0 && dy != 1) return false;

    // A target with nothing under it costs a flat kBotAirCost. Start, goal, climbable and trunk
    // cells are exempt, and so are the side columns, the top row and the two lowest rows.
    if (CellTypeAt(q, 0, -1) != CELL_SOLID && q != startCell && q != goalCell && !StandableClass(q->type) &&
        q->gy > 1 && q->gx != 0 && q->gx != kBotGridColumns - 1 && q->gy != kBotGridRows - 1)
        cost = kBotAirCost;
    // The step into a flesh block is paid per column travelled, whichever way:
    // a signed step would make leftward moves cheaper than standing still.
    if (q->fleshBlock) cost = std::max(kFleshStepCost * std::abs(dx), kFleshMinCost);
    // Placed last so that blasting sets the price even where the air or flesh rule has just set
    // one.
    if (q->bombable) cost = kBotBlastCost;
    if (cost < 0) cost = 0;

    // A closed cell keeps its parent even if a cheaper way turns up. This is what lets PlanPath
    // close each cell only once.
    if (q->list == closedList) return true;
    const int32_t g = from->g + cost;
    if (q->list == openList) {
        // An equal cost keeps the old parent. With q->g at 40, a route arriving at 30 relinks the
        // cell and one arriving at 40 does not.
        if (g >= q->g) return true;
    } else if (AddToList(openList, openCount, q) != nullptr || q->list != openList) {
        return q->list == openList;
    }
    q->parent = from;
    // Ten per cell of column and row distance, on the scale of a walk: a goal four columns over
    // and two rows up gives 60.
    q->h = 10 * (std::abs(goalCell->gx - q->gx) + std::abs(goalCell->gy - q->gy));
    q->g = g;
    if (q == goalCell) goalReached = 1;
    return true;
}

// Offers TryStep the moves from f, then moves f from the open to the closed list. Offsets are
// relative to f, with negative dy downwards. Most tests here concern the space passed through;
// whether the target may be entered is left to TryStep.
void AIBot::ExpandCell(PathCell* f) {
    auto C = [&](int dx, int dy) { return CellTypeAt(f, dx, dy); };
    auto solid = [&](int dx, int dy) { return C(dx, dy) == CELL_SOLID; };
    const bool standing = solid(0, -1);
    const bool supported = standing || f->climbable;

    // Ladders and ropes, to both sides in a random order.
    if (supported || owner->climbing) {
        // The order matters at equal scores, because FindBestOpenCell takes the entry that was
        // listed first. A fixed order would favour one side.
        const int first = (NextRandom() & 1u) ? 1 : -1;
        for (int direction : {first, -first}) {
            for (int i = 0; i <= 3; ++i) {
                const int o = i * direction;
                if (i > 0 && (solid((i - 1) * direction, 0) || solid((i - 1) * direction, 1))) break;
                if (C(o, 1) == CELL_CLIMBABLE) TryStep(f, o, 10 * i, 1);
                if (i <= 1 && C(o, 2) == CELL_CLIMBABLE && !solid(o, 1)) TryStep(f, o, 21 * i, 2);
                if (C(o, -1) == CELL_CLIMBABLE) TryStep(f, o, 10 * i, -1);
            }
        }
    }

    // Tree trunks.
    if (C(0, 1) == CELL_TRUNK_RIGHT || C(0, 1) == CELL_TRUNK_LEFT) TryStep(f, 0, 10, 1);
    if (f->type == CELL_TRUNK_RIGHT && C(1, 1) == CELL_OPEN) TryStep(f, 1, 10, 1);
    if (f->type == CELL_TRUNK_LEFT && C(-1, 1) == CELL_OPEN) TryStep(f, -1, 10, 1);

    // Swimming, or flying with a jetpack.
    if (f->water || (owner->record && owner->record->jetpack)) {
        // The cost of 1 holds where the target has a floor; in open water or air TryStep puts its
        // air cost in place of it.
        if (!solid(-1, 0)) TryStep(f, -1, 1, 0);
        if (!solid(1, 0)) TryStep(f, 1, 1, 0);
        if (!solid(0, -1)) TryStep(f, 0, 1, -1);
        if (!solid(0, 1)) TryStep(f, 0, 1, 1);
    }

    // Sideways: walks and gap jumps, drops, steps up, springs.
    for (int s : {-1, 1}) {
        bool overGap = true;
        for (int j = 1; j <= 6; ++j) {
            const int h = s * j;
            // Only the first floor found on each side is offered, since overGap is cleared just
            // below; farther floor is reached by expanding that cell in turn. A landing three
            // columns away costs 30.
            if (overGap && solid(h, -1) && !solid(h, 0)) TryStep(f, h, 10 * j, 0);
            if (solid(h, -1)) {
                overGap = false;
            } else if (overGap && f->gy > 0) {
                // Looks down the gap's column for places to come down. From firm ground each free
                // cell on the way is offered, otherwise only those with a floor. Deeper drops
                // weigh the distance more: for j 2, k 1 costs 24 and k 3 costs 8*(4+3)=56.
                for (int k = 0; f->gy - k > 0; ++k) {
                    if (solid(h, -k) && k > 0) break;
                    if (solid(h, -k - 1) || standing) {
                        if (solid(h, -k + 1) && k > 0) break;
                        TryStep(f, h, k <= 1 ? 8 * j + 8 * k : 8 * (j * j + k), -k);
                    }
                }
            }
            const int p = (j - 1) * s;
            if (solid(p, 1) && solid(h, 0)) break;
            // A climb of two rows needs both cells above the previous column free, since the body
            // rises there before moving over the ledge.
            if (!solid(p, 2) && !solid(p, 1) && f->type == CELL_OPEN && supported && solid(h, 1) &&
                !solid(h, 2))
                TryStep(f, h, 20 * j, 2);
            if (!solid(p, 1) && supported && solid(h, 0) && !solid(h, 1)) TryStep(f, h, 14 * j, 1);
            // A spring throws the body three to five rows up into a neighbouring column, as long
            // as the column above the spring is free at those heights.
            if (f->type == CELL_SPRING && j == 1)
                for (int k = 3; k <= 5; ++k) {
                    if (solid(0, k)) break;
                    TryStep(f, h, 16, k);
                }
            if (solid(h, 0) || solid(h, 1)) break;
        }
        // A supported cell was already offered this same step for 14 in the loop. This dear
        // version serves cells without support.
        if (!solid(0, 1) && !solid(s, 1) && solid(s, 0)) TryStep(f, s, 100, 1);
        if (standing && solid(s, 0) && arena) TryStep(f, s, kBotBlastCost, 0);
    }

    // Blasting upward through a ceiling.
    if (solid(0, 1) && standing && arena && supported) TryStep(f, 0, kBotBlastCost, 1);

    // Falling straight down or beside the fall.
    bool rightSolid = false, leftSolid = false;
    // Straight down costs 12 a row and drifting one column aside 30, so three rows give 36 or 90.
    // Once a side column shows a solid cell, that side is closed for the rest of the fall.
    for (int i = 1; f->gy - i >= 0; ++i) {
        rightSolid = rightSolid || solid(1, -i);
        leftSolid = leftSolid || solid(-1, -i);
        if (solid(0, -i)) {
            if (arena) TryStep(f, 0, kBotBlastCost, -i);
            break;
        }
        TryStep(f, 0, 12 * i, -i);
        if (!rightSolid) TryStep(f, 1, 30 * i, -i);
        if (!leftSolid) TryStep(f, -1, 30 * i, -i);
        if (f->type == CELL_SOLID) break;
    }

    // Inside a block on a blasting path: out to any free side.
    if (f->type == CELL_SOLID) {
        if (!solid(-1, 0)) TryStep(f, -1, 12, 0);
        if (!solid(1, 0)) TryStep(f, 1, 12, 0);
        if (!solid(0, -1)) TryStep(f, 0, 12, -1);
        if (!solid(0, 1)) TryStep(f, 0, 12, 1);
    }

    // Closed: the last open entry takes its place.
    for (int32_t i = 0; i < openCount; ++i)
        if (openList[i] == f) {
            // Filling the hole with the last entry keeps the array dense without shifting, at the
            // price of changing the order in which ties are settled.
            openList[i] = openList[openCount - 1];
            openList[--openCount] = nullptr;
            break;
        }
    f->list = nullptr;
    AddToList(closedList, closedCount, f);
    if (f == goalCell) goalReached = 1;
}

// Rebuilds the grid, picks a goal and searches from the bot's cell. The grid must be classified
// before a goal is chosen, because SetGoalCell judges footing by cell type.
void AIBot::PlanPath() {
    goalCell = nullptr;
    goalReached = 0;
    ResetGrid();
    ClassifyCells();
    if (arena)
        ChooseArenaGoal();
    else
        ChooseFollowerGoal();
    // Having no goal is not a failed search, so mode and timers stay as they are.
    if (!goalCell) return;

    PathCell* start = CellAt(owner->x, owner->y);
    startCell = waypoint = start;
    start->g = 0;
    start->parent = nullptr;
    start->h = 10 * (std::abs(goalCell->gx - start->gx) + std::abs(goalCell->gy - start->gy));
    AddToList(openList, openCount, start);
    if (start == goalCell) goalReached = 1;

    if (!goalReached) ExpandCell(start);
    // Every expansion closes one cell for good, so the loop ends after at most
    // one pass over the grid even when the goal is sealed off.
    while (!goalReached && openCount > 0) {
        PathCell* best = FindBestOpenCell();
        if (!best) break;
        ExpandCell(best);
    }

    // Parents point from goal to start; this pass writes the next links so the route can be walked
    // forwards. After a failed search the goal has no parent, and only the goal itself is marked.
    for (PathCell* c = goalCell; c; c = c->parent) {
        c->onPath = 1;
        if (c->parent) c->parent->next = c;
        if (c == start) break;
    }
    if (goalReached) return;

    if (arena) {
        if (mode != BOTMODE_WANDER) modeTimer = 0;
        repathCountdown = 0;
        needGoal = 1;
    } else {
        // Failures alternate between the two modes: a failed follow wanders around the current
        // spot, and a failure in another mode goes back to following, with an offset of two
        // columns that the next SetGoalCell uses up.
        if (mode == BOTMODE_FOLLOW) {
            mode = BOTMODE_WANDER;
            wanderX = owner->x;
            wanderY = owner->y;
            repathCountdown = 0;
        } else {
            mode = BOTMODE_FOLLOW;
            approachOffset = 2;
        }
        modeTimer = 60;
        actionTimer = 0;
        needGoal = 1;
    }
}
