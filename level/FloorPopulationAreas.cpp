// The area branches of the per-cell population pass: what each area puts in
// one cell of the level by way of background decorations, monsters and
// critters. The pass (FloorPopulation.cpp) picks the branch.
#include <cmath>

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "items/EntityItem.h"
#include "level/FloorPopulation.h"

namespace levelgen {

namespace {

// Each area function takes one cell, looks at its neighbours and decides by a fixed order of tests
// what goes there; an early return or an else keeps later things out of the same cell. Results go
// straight into the level through the cell's helpers. Candidates for torches, graves and single
// finds go into cell.run, where the pass reads them once its sweep is over, and flags there stop a
// second queen bee or giant spider. Room kinds are compared as ranges, so the order of the ROOM_
// constants matters to this code.
bool IsHiveKind(int32_t kind) {
    return kind >= ROOM_HIVE && kind <= ROOM_HIVE_BOTTOM;
}

// A turret on its mount hung from a ceiling.
void Turret(const PopulationCell& cell) {
    // Turret and mount share one point. Callers have checked for a tile overhead and a clear
    // three-by-three space centred below it.
    cell.Make(TYPE_TURRET);
    cell.Make(TYPE_TURRET_MOUNT);
}

// An ice block's glow: above or below it by a random tenth.
void IceGlow(const PopulationCell& cell, float sign) {
    // The low bit of the first draw picks frame 5 or 6, the second draw the distance. With k = 7
    // and sign -1 the glow is tried at y - 0.7; the largest shift is one full cell.
    const uint32_t m = NextRandom();
    const float k = static_cast<float>(Draw(11));
    if (Entity* glow = cell.Piece(TYPE_BG_DECOR, 5 + static_cast<int32_t>(m & 1u), 4.0f, 4.0f, cell.x,
                                  cell.y + sign * 0.1f * k, 8))
        glow->reflectiveLayer = 1;
}

}  // namespace

// Sorts the cell into narrow gap, floor, ceiling or shaft, in that order. The first two return, so
// hanging monsters are considered only for cells with open space beneath. In the tutorial just the
// decorations of gaps and floors remain.
void PopulateMines(PopulationCell& cell) {
    Level& level = cell.level;
    Game& g = G();
    const float x = cell.x, y = cell.y;
    const bool tutorial = g.subState == SUB_TO_TUTORIAL;
    if (cell.K == ROOM_COFFIN_SIDE_RIGHT || cell.K == ROOM_COFFIN_SIDE_LEFT) return;
    // Stricter than the torch tests in the jungle and temple: the point must also be free of
    // solids and no entity may be within 0.4.
    if (g.darkLevel && cell.Empty() && !cell.SolidPoint(x, y) && cell.Empty(0, -1) && cell.Solid(0, 1) &&
        !cell.AnyoneNear(0.4f))
        cell.run.torches.push_back({x, y});
    // The block runs from this cell two columns right and two rows down, so its centre is at x +
    // 1, y - 1, where the backdrop goes.
    if (!tutorial && cell.Clear(0, 0, 3, 3)) {
        if (g.spiderLair) {
            // Big gives null when its roll or its placing fails, so the common backdrop is a
            // second try and never doubles the first.
            if (!cell.Big(8, 3, x + 1.0f, y - 1.0f))
                cell.Big(20, 1 + static_cast<int32_t>(Bit()), x + 1.0f, y - 1.0f);
        } else {
            cell.Big(20, static_cast<int32_t>(Draw(3)), x + 1.0f, y - 1.0f);
        }
    }
    if ((cell.Empty() || cell.Is(0, 0, TYPE_LADDER_TOP)) && cell.Is(-1, 0, TYPE_FLOOR_86) &&
        cell.Is(1, 0, TYPE_FLOOR_86)) {
        cell.Small(46, x, y);
        // A gap between two such blocks gets its decoration and nothing more, so no monster is set
        // in it.
        return;
    }
    // A one-wide pit with walls on both sides is left out; a wall on one side alone is allowed.
    if (cell.Empty() && cell.Solid(0, 1) && !(cell.Solid(-1, 0) && cell.Solid(1, 0))) {
        // In a spider lair only a third of the floor cells reach the chain, which thins out the
        // ordinary floor monsters.
        if (!tutorial && (!g.spiderLair || OneIn(3))) {
            Entity* spawned = nullptr;
            const int32_t rolled = cell.SpawnChain({{0, 400, 200, TYPE_CAVEMAN},
                                                    {0, 200, 180, TYPE_SCORPION},
                                                    {0, 120, 70, TYPE_COBRA},
                                                    {80, 40, 40, TYPE_SNAKE},
                                                    {200, 160, 160, TYPE_CRITTER_1063}},
                                                   &spawned);
            const bool critter = rolled == TYPE_CRITTER_1063;
            if (critter) cell.Piece(TYPE_FLOOR_83, 60, 1.0f, 1.0f, x, y, 3, 25.0f);
        }
        // The two-by-two space is this cell, its right neighbour and the two above. The floor must
        // reach one cell further on either side, so the wide piece does not hang over an edge.
        if (cell.Clear(0, -1, 2, 2) && cell.Solid(1, 1) && cell.Solid(-1, 1)) {
            cell.Big(20, 5 + static_cast<int32_t>(Bit()), x, y + 1.0f);
        } else if (cell.Solid(0, -1) && !cell.Solid(-1, 0) && !cell.Solid(1, 0) && OneIn(6)) {
            // In a passage one cell high the pieces are handed to the ceiling and floor tiles, 0.4
            // off the centre towards each. Attach does nothing for a tile that is not an
            // EntityFloor.
            cell.Attach(cell.T(0, -1), 56, TYPE_FLOOR_83, x, y + 0.4f);
            cell.Attach(cell.T(0, 1), 57, TYPE_FLOOR_83, x, y - 0.4f);
        } else if (cell.Empty(0, -1) && cell.Solid(0, -2) && OneIn(6)) {
            const uint32_t m = NextRandom();
            if (cell.Solid(-1, -2) && Bit() == 0) cell.Small(38, x - 0.4f, y + 1.1f);
            if (cell.Solid(1, -2) && Bit() == 0)
                if (Entity* e = cell.Small(38, x + 0.4f, y + 1.1f)) e->facingLeft = 1;
            // A braced list is evaluated from left to right, so the upper half is tried before the
            // lower. Either may be null, and the shared bit of m keeps both facing the same way.
            for (Entity* e : {cell.Small(29, x, y + 1.0f), cell.Small(37, x, y)})
                if (e && (m & 1u)) e->facingLeft = 1;
            cell.Piece(TYPE_TREE_CANOPY, 30, 1.0f, 1.0f, x, y + 0.5f, 3);
        }
        if (cell.Solid(0, -1)) {
            const bool stoneUnder = cell.Is(0, 1, TYPE_FLOOR_86);
            if (stoneUnder && (cell.Is(0, -1, TYPE_FLOOR_86) || cell.Is(0, -1, TYPE_ARROWTRAP)))
                cell.Small(45, x, y);
            else
                cell.Small(31, x, y, 2);
        }
        return;
    }
    // From here on the cell and the one beneath it are empty, which the branches below rely on.
    if (tutorial || !cell.Empty() || !cell.Empty(0, 1)) return;
    if (cell.Solid(0, -1)) {
        // These finds do not end the branch, so a dark level may have a lamp or scarab and a
        // spider in the same cell.
        if (g.darkLevel) {
            if (OneIn(100))
                cell.Make(TYPE_LAMP);
            else if (OneIn(40))
                cell.Make(TYPE_SCARAB);
        }
        if (g.spiderLair) {
            // The group needs three open cells below it. The first was checked above, so only the
            // second and third are tested here.
            if (cell.RBAS(15, 15, 15) && cell.Empty(0, 2) && cell.Empty(0, 3))
                cell.HangingSpiderGroup();
            else if (cell.RBAS(10, 10, 10))
                level.SpawnAt(x, y + 0.25f, TYPE_SPIDER);
            else if (OneIn(40))
                cell.Make(TYPE_COCOON);
        } else if (g.levelNumber >= 2 && !cell.run.giantSpiderPlaced && cell.Solid(1, -1) &&
                   cell.Clear(0, 0, 2, 2) && cell.RBAS(160, 120, 120)) {
            // The spider spans two columns, so it stands half a cell to the right, midway between
            // them. Both columns were found to have a ceiling, and the webs fill the lower row of
            // the two-by-two space.
            cell.MakeAt(x + 0.5f, y, TYPE_GIANTSPIDER);
            cell.MakeAt(x, y - 1.0f, TYPE_WEB);
            cell.MakeAt(x + 1.0f, y - 1.0f, TYPE_WEB);
            // Set for the rest of the run, so a level gets no more than one from this branch.
            cell.run.giantSpiderPlaced = true;
        } else if (g.levelNumber == 1 || !cell.RBAS(65, 40, 40) || !cell.Empty(0, 2) || !cell.Empty(0, 3)) {
            if (cell.RBAS(60, 40, 30))
                cell.Make(TYPE_BAT);
            else if (cell.RBAS(60, 40, 40))
                cell.Make(TYPE_SPIDER);
        } else {
            // Reached only above level 1, when the 65/40/40 roll succeeded and there is room for
            // the strand. A failed roll or a lack of room leads to the bat and spider rolls
            // instead.
            cell.HangingSpiderGroup();
        }
    } else if (cell.Solid(-1, 0) && cell.Solid(1, 0)) {
        // A shaft without a ceiling: the upper piece stands in this cell, the lower in the one
        // beneath, which is known to be empty.
        cell.Small(28, x, y);
        cell.Small(36, x, y - 1.0f);
    }
}

void PopulateWorm(PopulationCell& cell) {
    const float x = cell.x, y = cell.y;
    if (cell.Clear(0, 0, 3, 3)) {
        // One draw serves twice: its low two bits are the frame, and a value of 0 also brings the
        // light, so the light belongs to frame 0 alone.
        const uint32_t d = NextRandom();
        if (Entity* glow = cell.Big(16, static_cast<int32_t>(d & 3u), x + 1.0f, y - 1.0f)) {
            glow->reflective = 1;
            glow->alpha = 0.5f;
            if ((d & 3u) == 0)
                if (Entity* light = cell.MakeAt(x + 1.0f, y - 1.0f, TYPE_LIGHT)) {
                    light->lightColor[0] = 0.0f, light->lightColor[1] = 0.1f, light->lightColor[2] = 0.05f;
                    light->lightRadius = 3.0f;
                }
        }
        // Leaves even when no glow was added, so the top left cell of an open three-by-three space
        // never holds an egg or a monster.
        return;
    }
    if (!cell.Empty()) return;
    const int32_t n = G().levelNumber;
    // Tries a cell at one in 30, then an egg at one in 40, about 5.8% together. The result says
    // whether a roll succeeded, not whether something was made, and callers use it to skip
    // monsters.
    auto egg = [&](float angle) {
        if (OneIn(30)) {
            cell.Make(TYPE_CELL);
            return true;
        }
        if (OneIn(40)) {
            if (Entity* e = cell.Make(TYPE_WORMEGG)) e->angle = angle;
            return true;
        }
        return false;
    };
    // Surfaces are tried in the order ceiling, left, right, floor, and the first found decides.
    // Floor monsters thus appear only where there is neither a ceiling nor a side wall.
    if (cell.Solid(0, -1)) {
        // The angle is in radians and turns the egg's foot to its surface: half a turn for a
        // ceiling, three quarters for a left wall, a quarter for a right wall and none for the
        // floor.
        if (egg(3.1415927f)) return;
        if (n >= 5 && n <= 8 && OneIn(30)) cell.Make(TYPE_BAT);
        if (n >= 9 && n <= 12 && OneIn(30)) cell.Make(TYPE_UFO);
    } else if (cell.Solid(-1, 0)) {
        egg(4.712389f);
    } else if (cell.Solid(1, 0)) {
        egg(1.5707964f);
    } else if (cell.Solid(0, 1)) {
        if (egg(0.0f)) return;
        if (n >= 5 && n <= 8) {
            Entity* spawned = nullptr;
            const int32_t rolled = cell.SpawnChain({{60, 40, 40, TYPE_MANTRAP},
                                                    {60, 30, 20, TYPE_CAVEMAN},
                                                    {120, 50, 40, TYPE_TIKIMAN},
                                                    {240, 60, 50, TYPE_SNAIL},
                                                    {120, 120, 120, TYPE_FIREFROG},
                                                    {30, 20, 20, TYPE_FROG},
                                                    {30, 30, 30, TYPE_CRITTER_1068}},
                                                   &spawned);
            // The false makes it a boomerang, whatever the light on the level. If the spawn
            // failed, spawned is null and the call does nothing.
            if (rolled == TYPE_TIKIMAN) cell.TikimanHolding(spawned, false);
        } else if (n >= 9 && n <= 12 && OneIn(20)) {
            cell.Spawn(TYPE_YETI);
        }
    }
}

void PopulateCastle(PopulationCell& cell) {
    Level& level = cell.level;
    const float x = cell.x, y = cell.y;
    if (cell.Clear(0, 0, 3, 3)) {
        // The kind is read at the centre of the block, which may lie in another room than cell.K,
        // the kind at its top left corner.
        const int32_t kind = level.roomKinds[level.RoomIndexAt(x + 1.0f, y - 1.0f)];
        if (kind >= ROOM_HIVE) {
            if (cell.K >= ROOM_CASTLE_HALL && cell.K <= ROOM_CASTLE_KEEP_ALT && cell.K != ROOM_CASTLE_KEEP)
                cell.Big(20, 8, x + 1.0f, y - 1.0f);
        } else {
            cell.Big(20, static_cast<int32_t>(NextRandom() & 3u), x + 1.0f, y - 1.0f);
        }
    } else if (cell.K >= ROOM_CASTLE_HALL && cell.K <= ROOM_CASTLE_STAIR_ALT && cell.I != 12 &&
               !level.IsDecorationAt(x, y, 1.0f) && !level.IsDecorationAt(x, y - 1.0f, 1.0f) &&
               cell.Clear(0, 0, 1, 2)) {
        if (OneIn(40)) {
            cell.Small(29, x, y);
            cell.Small(37, x, y - 1.0f);
        }
    }
    // Only the surface of the water qualifies, and the method goes on afterwards.
    if (cell.Is(0, 0, TYPE_WATER) && cell.Empty(0, -1) && OneIn(5)) cell.Make(TYPE_PIRANHA);
    const Entity* above = cell.T(0, -1);
    if (above && above->isTerrain) {
        if (!cell.Empty()) return;
        if (cell.Empty(0, 1)) {
            // A tree branch overhead ends the work on this cell, so nothing hangs from branches.
            if (IsType(above, TYPE_TREE_BRANCH)) return;
            if (cell.RBAS(100, 80, 80)) {
                cell.Make(TYPE_VAMPIRE);
            } else if (!OneIn(30)) {
                // This is the usual way on, taken 29 times in 30 when no vampire was rolled; the
                // remaining case makes the bat.
                if (cell.RBAS(80, 60, 60) && cell.Empty(0, 2) && cell.Empty(0, 3)) cell.HangingSpiderGroup();
            } else {
                cell.Make(TYPE_BAT);
            }
        }
    }
    // Also reached by a cell with a ceiling, provided it is empty, so low passages get floor
    // monsters too.
    if (cell.Empty() && cell.Solid(0, 1)) {
        if (OneIn(25))
            cell.Spawn(TYPE_JIANGSHI);
        else
            cell.SpawnChain({{60, 40, 40, TYPE_MANTRAP},
                             {60, 30, 20, TYPE_GREENKNIGHT},
                             {240, 60, 50, TYPE_SNAIL},
                             {120, 120, 120, TYPE_FIREFROG},
                             {30, 20, 20, TYPE_FROG}});
        // Needs a two-by-two open space on a floor three cells wide, in a room of an ordinary
        // kind.
        if (cell.K < ROOM_HIVE && cell.Empty(1, 0) && cell.Empty(0, -1) && cell.Empty(1, -1) &&
            cell.Solid(1, 1) && cell.Solid(-1, 1)) {
            if (level.IsDecorationAt(x, y, 1.0f)) return;
            cell.Big(8, 5 + static_cast<int32_t>(Bit()), x, y + 1.0f);
        }
    }
}

// Splits on the room's kind. Outside the hive a cell goes through scenery, water or ceiling, and
// then floor, and returns; inside the hive it gets only the queen, webs and edge pieces at the
// end. Grave and torch candidates are collected before the split.
void PopulateJungle(PopulationCell& cell) {
    Level& level = cell.level;
    Game& g = G();
    const float x = cell.x, y = cell.y;
    PopulationRun& run = cell.run;
    // Graves are stored as grid indexes, because the pass later needs the tile itself and the one
    // under it. Those of a cemetery room are left out of the draw.
    if (static_cast<int>(run.graves.size()) < PopulationRun::kGraveLimit && cell.K != ROOM_CEMETARY &&
        cell.Is(0, 0, TYPE_GRAVE))
        run.graves.push_back(CellOf(cell.c, cell.r));
    if (g.darkLevel && cell.Empty() && cell.Empty(0, -1) && cell.Solid(0, 1)) run.torches.push_back({x, y});
    if (cell.Is(0, -1, TYPE_HIVE_BLOCK) && cell.Clear(0, 0, 1, 2) && Bit() == 0) cell.Make(TYPE_BEE);
    if (!IsHiveKind(cell.K)) {
        if (cell.Clear(0, 0, 3, 3) && level.roomKinds[level.RoomIndexAt(x + 1.0f, y - 1.0f)] < ROOM_HIVE)
            cell.Big(20, static_cast<int32_t>(NextRandom() & 3u), x + 1.0f, y - 1.0f);
        if (cell.Empty() || cell.Is(0, 0, TYPE_LADDER_TOP)) {
            if (cell.Is(0, -1, TYPE_FLOOR_86) && cell.Is(0, 1, TYPE_FLOOR_86))
                cell.Piece(TYPE_BG_94, 45, 1.0f, 1.0f, x, y);
            if (cell.Is(-1, 0, TYPE_FLOOR_86) && cell.Is(1, 0, TYPE_FLOOR_86))
                cell.Piece(TYPE_BG_94, 46, 1.0f, 1.0f, x, y);
            if (cell.Is(-1, 0, TYPE_BLOCK_TEMPLE) && cell.Is(1, 0, TYPE_BLOCK_TEMPLE)) {
                // The blocks one row higher decide the frame: with both present the gap continues
                // upward and gets 47, otherwise 39.
                const bool capped = cell.Is(-1, -1, TYPE_BLOCK_TEMPLE) && cell.Is(1, -1, TYPE_BLOCK_TEMPLE);
                cell.Piece(TYPE_BG_94, capped ? 47 : 39, 1.0f, 1.0f, x, y);
            }
        }
        // Needs water in the cell above as well, so the surface row stays free of fish and
        // piranhas.
        if (cell.Is(0, 0, TYPE_WATER) && cell.Is(0, -1, TYPE_WATER)) {
            if (OneIn(20))
                cell.Make(TYPE_PIRANHA);
            else if (OneIn(18))
                cell.Make(TYPE_FISH);
        } else if (run.SpotsHaveRoom() && cell.Clear(0, 0, 3, 4)) {
            // A cell heading an open space three wide and four high is used up here even when the
            // toggle drops its spot, so it gets no ceiling monster. The point is the centre of the
            // upper three-by-three part.
            run.AppendEveryOther({x + 1.0f, y - 1.0f});
        } else if (const Entity* above = cell.T(0, -1); above && above->isTerrain) {
            if (!cell.Empty()) return;
            if (cell.Empty(0, 1)) {
                if (IsType(above, TYPE_TREE_BRANCH)) return;
                if (g.darkLevel && OneIn(40)) {
                    cell.Make(TYPE_SCARAB);
                } else if (g.restlessDead) {
                    if (cell.RBAS(100, 80, 80)) cell.Make(TYPE_VAMPIRE);
                } else if (cell.RBAS(80, 60, 60) && cell.Empty(0, 2) && cell.Empty(0, 3)) {
                    cell.HangingSpiderGroup();
                } else if (OneIn(30)) {
                    cell.Make(TYPE_BAT);
                }
                // Separate from the monster rolls above, so the ceiling tile may be decorated
                // whether or not something hangs there.
                if (OneIn(20)) cell.Attach(cell.T(0, -1), 58, TYPE_FLOOR_83, x, y + 0.4f);
            }
        }
        // A floor cell under a ceiling (a passage one tile high) has its floor
        // monsters too.
        if (cell.Empty() && cell.Solid(0, 1)) {
            if (g.restlessDead && OneIn(25)) {
                cell.Spawn(TYPE_JIANGSHI);
            } else if (cell.Clear(0, -1, 2, 2) && cell.Solid(1, 1) && cell.RBAS(200, 120, 80)) {
                // The frog takes two columns, both checked for floor and headroom, and is centred
                // between them at x + 0.5.
                cell.MakeAt(x + 0.5f, y + 0.4f, TYPE_GIANTFROG);
            } else {
                Entity* spawned = nullptr;
                const int32_t rolled = cell.SpawnChain({{70, 60, 50, TYPE_MANTRAP},
                                                        {60, 40, 30, TYPE_CAVEMAN},
                                                        {120, 50, 40, TYPE_TIKIMAN},
                                                        {240, 70, 50, TYPE_SNAIL},
                                                        {120, 120, 120, TYPE_FIREFROG},
                                                        {40, 20, 20, TYPE_FROG},
                                                        {30, 30, 30, TYPE_CRITTER_1059}},
                                                       &spawned);
                if (rolled == TYPE_TIKIMAN) cell.TikimanHolding(spawned, g.darkLevel != 0);
            }
            if (cell.Empty(1, 0) && cell.Empty(0, -1) && cell.Empty(1, -1) && cell.Solid(1, 1) &&
                cell.Solid(-1, 1)) {
                // Ends the work on this cell, which is harmless only while nothing but this
                // decoration follows; code added after it would be skipped.
                if (level.IsDecorationAt(x, y, 1.0f)) return;
                if ((NextRandom() & 7u) == 0 && level.decorationCount < kMaxDecorations)
                    AddDecoration(level, x, y + 1.0f, TYPE_BG_DECOR, 5 + static_cast<int32_t>(Bit()), 4.0f,
                                  4.0f, 26.0f);
            }
        }
        return;
    }
    // Takes the first open three-by-three space of the sweep that lies in a hive room. The flag is
    // kept in the run, so later spaces get no second queen.
    if (!run.queenBeePlaced && cell.Clear(0, 0, 3, 3)) {
        cell.MakeAt(x + 1.0f, y, TYPE_QUEENBEE);
        run.queenBeePlaced = true;
    }
    if (cell.Empty()) {
        // Any tile counts here, not only a solid one. A tile overhead is tried first, and the web
        // over a lower tile gets its own frame.
        if (!cell.Empty(0, -1) && OneIn(10)) {
            cell.Make(TYPE_SPIDERWEB);
        } else if (!cell.Empty(0, 1) && OneIn(10)) {
            if (Entity* web = cell.Make(TYPE_SPIDERWEB)) web->SetFrame(234);
        }
    }
    auto kindAt = [&](float px, float py) { return level.roomKinds[level.RoomIndexAt(px, py)]; };
    auto edge = [&](float px, float py) { cell.Piece(TYPE_TREE_CANOPY, 60, 1.2f, 1.2f, px, py); };
    // Looks for an opening two cells wide between hive blocks, with a hive room above or below. It
    // matches from its left cell only, since the right one has an empty cell at x - 1. Edges go on
    // both openings and both blocks, x - 1 to x + 2.
    if (cell.Empty(1, 0) && level.IsTileTypeAt(x - 1.0f, y, TYPE_HIVE_BLOCK) &&
        level.IsTileTypeAt(x + 2.0f, y, TYPE_HIVE_BLOCK) &&
        (IsHiveKind(kindAt(x, y + 1.0f)) || IsHiveKind(kindAt(x, y - 1.0f)))) {
        for (int i = -1; i <= 2; ++i) edge(x + i, y);
    } else if (cell.Empty(0, 1) && level.IsTileTypeAt(x, y + 1.0f, TYPE_HIVE_BLOCK) &&
               level.IsTileTypeAt(x, y - 2.0f, TYPE_HIVE_BLOCK) &&
               (IsHiveKind(kindAt(x - 1.0f, y)) || IsHiveKind(kindAt(x + 1.0f, y)))) {
        // The same for an opening two cells high, matched from its upper cell: the pieces run from
        // the block at y + 1 down to the one at y - 2.
        for (int i = 1; i >= -2; --i) edge(x, y + i);
    }
}

void PopulateMothership(PopulationCell& cell) {
    Level& level = cell.level;
    const float x = cell.x, y = cell.y;
    // Only cells at a world height of 71 or more get these backdrops. The space is four by four,
    // so its centre lies 1.5 from this cell's.
    if (y >= 71.0f && cell.Clear(0, 0, 4, 4)) {
        if (OneIn(20) && !level.IsDecorationAt(x + 1.5f, y - 1.5f, 2.5f)) {
            cell.Piece(TYPE_BG_DECOR, 15, 4.0f, 4.0f, x + 1.5f, y - 1.5f, 1, 27.0f);
            // Made between the two large pieces, which share his place but have different depths,
            // and moved at random to either side of their centre.
            cell.MakeAt(x + 1.5f + RandomRange(-0.5f, 0.5f, 0.2f), y - 1.7f, TYPE_PACING_ALIEN);
            cell.Piece(TYPE_BG_DECOR, 14, 4.0f, 4.0f, x + 1.5f, y - 1.5f, 1, 25.0f);
        } else {
            cell.Big(20, 5 + static_cast<int32_t>(Bit()), x + 1.0f, y - 1.0f);
        }
    }
    if (cell.K == ROOM_MOTHERSHIP_TOP) return;
    if (!cell.Empty(0, -1) && cell.Empty()) {
        // In the two coffin side rooms the UFO is ruled out, but the turret and hanging light
        // below remain possible.
        if (cell.K != ROOM_COFFIN_SIDE_RIGHT && cell.K != ROOM_COFFIN_SIDE_LEFT && OneIn(30)) {
            cell.Make(TYPE_UFO);
            return;
        }
        if (OneIn(40) && cell.Clear(-1, 0, 3, 3))
            Turret(cell);
        else if (!cell.SolidPoint(x, y - 1.0f) && !cell.AnyoneNear(0.5f) && OneIn(45))
            cell.Make(TYPE_HANGING_LIGHT);
    } else if (cell.Empty(0, -1) && cell.Empty() && cell.Solid(0, 1)) {
        // Matches the back wall to the height of the corridor: three open cells get three
        // different frames from the floor up, two get the same frame twice, and a taller space
        // gets none.
        if (cell.Empty(0, -2) && cell.Solid(0, -3)) {
            cell.Piece(TYPE_BACKWALL, 43, 1.0f, 1.0f, x, y);
            cell.Piece(TYPE_BACKWALL, 44, 1.0f, 1.0f, x, y + 1.0f);
            cell.Piece(TYPE_BACKWALL, 45, 1.0f, 1.0f, x, y + 2.0f);
        } else if (cell.Solid(0, -2)) {
            cell.Piece(TYPE_BACKWALL, 47, 1.0f, 1.0f, x, y);
            cell.Piece(TYPE_BACKWALL, 47, 1.0f, 1.0f, x, y + 1.0f);
        }
        if (OneIn(20)) {
            cell.Spawn(TYPE_ALIENTANK);
        } else if (!cell.Is(0, 1, TYPE_FLOOR_55) && !cell.Is(0, 1, TYPE_ALTAR) && cell.Clear(0, -4, 1, 4) &&
                   OneIn(15)) {
            cell.Make(TYPE_SPRING);
        }
    }
}

void PopulateIceCaves(PopulationCell& cell) {
    Level& level = cell.level;
    Game& g = G();
    const float x = cell.x, y = cell.y;
    PopulationRun& run = cell.run;
    // The king's room takes a kind of its own where the path drops through it
    // or lands in it: no mine is laid under him and his yetis in any of them.
    const auto isYetiRoom = [](int32_t kind) {
        return kind == ROOM_YETI || kind == ROOM_YETI_DROP || kind == ROOM_YETI_LANDING;
    };
    const bool yetiRoom = isYetiRoom(cell.K);
    // His room stands open at both sides, so he and his yetis roam the whole
    // row of rooms beside it and drop into the rows under it (he climbs
    // nothing): a mine one of them sets off there flings its body, or the gold
    // of the blast, back into the king, or blows the floor he walks on away
    // over the cave's open bottom. No mine on the king's row or under it.
    bool kingsRow = false;
    if (g.yetiCave) {
        const int32_t cellRow = cell.I / kRoomPlanColumns;
        // Checks the rooms from the first up to the end of this cell's row. With four rooms to a
        // row, for example, room 6 is in row 1 and indexes 0 to 7 are looked at, so a king's room
        // above or beside is found.
        for (int32_t i = 0; i < kRoomPlanColumns * (cellRow + 1) && i < kRoomCount; ++i)
            kingsRow = kingsRow || isYetiRoom(level.roomKinds[i]);
    }
    if (cell.K != ROOM_ASHIP_END && cell.Clear(0, 0, 3, 3)) {
        // Three times in four the frame is 0 to 2, otherwise 0 to 3. Frame 3 is therefore rare,
        // one in 16, and the others come up 5 times in 16 each.
        const int32_t f = (NextRandom() & 3u) != 0 ? static_cast<int32_t>(Draw(3))
                                                   : static_cast<int32_t>(NextRandom() & 3u);
        cell.Big(20, f, x + 1.0f, y - 1.0f);
    }
    if (cell.K != ROOM_ASHIP_END && cell.K != ROOM_ICE_CHAMBER) {
        if (run.SpotsHaveRoom() && cell.Clear(0, 0, 3, 3)) {
            // As in the jungle, such a cell is used up even if its spot is dropped, and takes no
            // part in the ceiling and floor branches.
            run.AppendEveryOther({x + 1.0f, y - 1.0f});
        } else if (cell.Empty() && cell.Solid(0, -1)) {
            if (cell.RBAS(40, 30, 20))
                cell.Make(TYPE_UFO);
            else if (cell.Is(0, -1, TYPE_MOTHERSHIP_BLOCK) && OneIn(40) && cell.Clear(-1, 0, 3, 3))
                Turret(cell);
            // Rolled apart from the UFO and turret, so an ice ceiling can carry its decoration
            // together with either.
            if (cell.Is(0, -1, TYPE_BLOCK_ICE) && OneIn(12))
                cell.Attach(cell.T(0, -1), 61 + static_cast<int32_t>(Bit()), TYPE_FLOOR_83, x, y + 0.4f);
        } else if (cell.Empty() && cell.Solid(0, 1)) {
            if (cell.Clear(0, -1, 2, 2) && cell.Solid(1, 1) && cell.Solid(-1, 1))
                cell.Big(20, 7, x, y + 1.0f);
            if (cell.RBAS(20, 20, 10)) {
                cell.Spawn(TYPE_YETI);
            } else if (OneIn(15) && cell.K != ROOM_ASHIP_START && cell.K != ROOM_ASHIP_MIDDLE && !yetiRoom &&
                       !kingsRow && !level.IsShopCell(cell.c - 1, cell.r) &&
                       !level.IsShopCell(cell.c + 1, cell.r)) {
                // Both neighbouring cells are tested for a shop, so a mine is not laid right
                // beside one.
                cell.Spawn(TYPE_MINE);
            } else {
                const Entity* below = cell.T(0, 1);
                // Decides that no spring may go here: an excluded floor type, a tile marked
                // keepPlain, a yeti room, or fewer than four open cells above.
                const bool plainGround = IsType(below, TYPE_FLOOR_55) || IsType(below, TYPE_ALTAR) ||
                                         (below && below->keepPlain) || yetiRoom || !cell.Clear(0, -4, 1, 4);
                if (plainGround || !OneIn(15)) {
                    // A cell without a spring may get a penguin. In a yeti cave a failed first
                    // roll is followed by the ordinary one, so penguins are more common there.
                    if ((g.yetiCave && cell.RBAS(20, 20, 20)) || cell.RBAS(120, 60, 60))
                        cell.Spawn(TYPE_PENGUIN);
                } else {
                    cell.Make(TYPE_SPRING);
                }
            }
        }
    }
    if (cell.Is(0, 0, TYPE_WATER) && cell.Is(0, -1, TYPE_WATER)) {
        if (OneIn(40))
            cell.Make(TYPE_PIRANHA);
        else if (OneIn(30))
            cell.Make(TYPE_FISH);
    }
    // Wants two rows of open space four cells wide, with floor under the middle two. The mammoth
    // stands between those two, with a free column at either side.
    if (cell.K != ROOM_ASHIP_END && cell.Clear(-1, 0, 4, 2) && cell.Filled(0, 2, 2, 1) &&
        cell.RBAS(30, 20, 20))
        cell.MakeAt(x + 0.5f, y - 0.8f, TYPE_MAMMOTH);
    if ((cell.K == ROOM_ASHIP_START || cell.K == ROOM_ASHIP_MIDDLE) && !cell.Empty(0, -1) && cell.Empty() &&
        OneIn(20) && cell.Clear(-1, 0, 3, 3))
        Turret(cell);
    // Open space above is preferred, so a block free on both sides glows upward only.
    if (level.IsIceBlockCell(CellOf(cell.c, cell.r))) {
        if (cell.Empty(0, -1))
            IceGlow(cell, 1.0f);
        else if (cell.Empty(0, 1))
            IceGlow(cell, -1.0f);
    }
}

// Floor cells take a monster roll and scenery and return; what is left is either a shaft or an
// open ceiling cell, where a scarab may appear on any level of this area, dark or not.
void PopulateCityOfGold(PopulationCell& cell) {
    const float x = cell.x, y = cell.y;
    if (cell.Empty() && cell.Solid(0, 1)) {
        if (OneIn(60))
            cell.Spawn(TYPE_HAWKMAN);
        else if (OneIn(40))
            cell.Spawn(TYPE_CAVEMAN);
        else if (OneIn(40))
            cell.Spawn(TYPE_SCORPIONFLY);
        else if (cell.RBAS(40, 40, 40))
            cell.Spawn(TYPE_CRITTER_1067);
        // The height of the passage picks the scenery: one cell high gets a single piece, two
        // cells high may get a pair, upper half first.
        if (cell.Solid(0, -1)) {
            cell.Small(49 + static_cast<int32_t>(Draw(3)), x, y);
        } else if (cell.Empty(0, -1) && !cell.Empty(0, -2) && OneIn(3)) {
            cell.Small(32, x, y + 1.0f);
            cell.Small(40, x, y);
        }
        if (cell.Clear(0, -2, 2, 3) && cell.Solid(1, 1))
            cell.Piece(TYPE_BG_DECOR, 10, 4.0f, 4.0f, x + 0.5f, y + 1.5f, 5);
        return;
    }
    // One upper diagonal must be open, so at least one wall ends at this height: the piece marks
    // the mouth of the shaft and is not repeated all the way down.
    if (cell.Empty() && !cell.Solid(0, 1) && (cell.Empty(-1, -1) || cell.Empty(1, -1)) && cell.Solid(-1, 0) &&
        cell.Solid(1, 0)) {
        cell.Small(48, x, y);
        return;
    }
    const Entity* above = cell.T(0, -1);
    if (above && above->isTerrain && !IsType(above, TYPE_TREE_BRANCH) && cell.Empty() && cell.Empty(0, 1) &&
        OneIn(40))
        cell.Make(TYPE_SCARAB);
}

void PopulateTemple(PopulationCell& cell) {
    Level& level = cell.level;
    Game& g = G();
    const float x = cell.x, y = cell.y;
    PopulationRun& run = cell.run;
    const int32_t n = g.levelNumber;
    // Anubis waits on one of these spots, two cells by two: a ceiling trap
    // or another tile-like block there would crush him the moment he stands.
    const auto clearOfBlocks = [&](float px, float py) {
        for (int i = 0; i < level.tileLikeCount; ++i) {
            const Entity* e = level.tileLikeEntities[i];
            // Tests a one-by-one box around the point against the entity's hitbox. With a half
            // width of 0.5, an entity 0.9 to the side overlaps, while one exactly 1.0 away only
            // touches and does not count.
            if (e && std::fabs(e->x - px) < 0.5f + e->hitboxHalfWidth && e->y - e->hitboxDown < py + 0.5f &&
                py - 0.5f < e->y + e->hitboxUp)
                return false;
        }
        return true;
    };
    // This cell is the lower left of the two-by-two block. Both tests are needed, as tile-like
    // blocks are kept in a list of their own and do not show in the grid.
    if (n == 13 && run.SpotsHaveRoom() && cell.Empty() && cell.Empty(1, 0) && cell.Empty(0, -1) &&
        cell.Empty(1, -1) && clearOfBlocks(x, y) && clearOfBlocks(x + 1.0f, y) &&
        clearOfBlocks(x, y + 1.0f) && clearOfBlocks(x + 1.0f, y + 1.0f))
        run.AppendEveryOther({x, y});
    if (g.darkLevel && cell.Empty() && cell.Empty(0, -1) && cell.Solid(0, 1)) run.torches.push_back({x, y});
    if (n != 16 && cell.Empty() && cell.Solid(0, 1)) {
        // Candidates for the level's special exit: path rooms other than those of the entrance and
        // the exit. The spot holds column and row, not world coordinates, and the pass reads it
        // that way on level 14.
        if (n == 14 && IsPathKind(cell.K) &&
            level.RoomIndexAt(x, y) != level.RoomIndexAt(level.entranceX, level.entranceY) &&
            level.RoomIndexAt(x, y) != level.RoomIndexAt(level.exitX, level.exitY) &&
            !cell.AnyoneNear(0.4f) && run.SpotsHaveRoom())
            run.spots.push_back({static_cast<float>(cell.c), static_cast<float>(cell.r)});
        cell.SpawnChain({{80, 60, 60, TYPE_HAWKMAN},
                         {60, 40, 40, TYPE_CAVEMAN},
                         {200, 80, 80, TYPE_CROCMAN},
                         {300, 200, 200, TYPE_COBRA},
                         {100, 80, 80, TYPE_SCORPION},
                         {120, 100, 100, TYPE_SCORPIONFLY},
                         {40, 40, 40, TYPE_CRITTER_1067}});
        if (cell.Solid(0, -1) && !cell.Is(0, 1, TYPE_TREE_TRUNK)) {
            cell.Small(17 + static_cast<int32_t>(Draw(3)), x, y);
            if (OneIn(6)) cell.Attach(cell.T(0, 1), 10 + static_cast<int32_t>(Draw(3)), TYPE_FLOOR_83, x, y);
        } else if (cell.Empty(0, -1) && !cell.Empty(0, -2) && OneIn(3)) {
            // Two separate bits, so the upper half (frame 0 or 1) and the lower (8 or 9) vary
            // independently.
            cell.Small(static_cast<int32_t>(Bit()), x, y + 1.0f);
            cell.Small(8 + static_cast<int32_t>(Bit()), x, y);
        } else if (cell.Clear(0, -1, 2, 2) && cell.Solid(1, 1) && cell.Solid(-1, 1)) {
            NextRandom();
            cell.Big(20, 6, x, y + 1.2f);
        } else if (cell.K != ROOM_TEMPLE_FIRE && cell.Solid(1, 1) && cell.Clear(0, -2, 2, 3) &&
                   !cell.Empty(0, 1) && !cell.Is(0, 1, TYPE_ALTAR)) {
            cell.Piece(TYPE_BG_84, 7 + static_cast<int32_t>(Draw(3)), 2.0f, 4.0f, x + 0.5f, y + 1.2f, 1,
                       -1.0f, true);
        }
        if (cell.Clear(-1, 0, 3, 1) && cell.Solid(1, 1) && cell.Solid(-1, 1))
            cell.Piece(TYPE_BG_DECOR, 7, 4.0f, 4.0f, x, y + 1.2f, 8, 25.0f);
    } else if (cell.Empty() && !cell.Solid(0, 1)) {
        // A shaft between two walls, on every temple level.
        if ((cell.Empty(-1, -1) || cell.Empty(1, -1)) && cell.Solid(-1, 0) && cell.Solid(1, 0))
            cell.Small(16, x, y);
    }
    if (cell.Clear(0, 0, 3, 3) && level.roomKinds[level.RoomIndexAt(x + 1.0f, y - 1.0f)] < ROOM_HIVE) {
        cell.Big(n == 16 ? 15 : 5, static_cast<int32_t>(Draw(3)), x + 1.0f, y - 1.0f);
    } else if (g.darkLevel) {
        const Entity* above = cell.T(0, -1);
        if (above && above->isTerrain && !IsType(above, TYPE_TREE_BRANCH) && cell.Empty() &&
            cell.Empty(0, 1) && OneIn(40))
            cell.Make(TYPE_SCARAB);
    }
}

// Treats the cell as ceiling, floor or open space, and only one of the three applies. The paired
// pieces for two of the Vlad rooms come last and are tested for every cell.
void PopulateHell(PopulationCell& cell) {
    Level& level = cell.level;
    const float x = cell.x, y = cell.y;
    const int32_t n = G().levelNumber;
    if (cell.Empty() && cell.Empty(0, 1) && cell.Solid(0, -1)) {
        if (n == 20 && OneIn(10)) {
            cell.Make(TYPE_VAMPIRE);
        } else if (n == 20 || !OneIn(30)) {
            // On level 20 a failed vampire roll always leads here; on other levels 29 in 30 do,
            // and the rest become vampires. Past this point a bat comes one time in 35, and
            // otherwise an imp one time in 45.
            if (!OneIn(35)) {
                if (OneIn(45)) {
                    auto* imp = dynamic_cast<EntityActive*>(cell.Make(TYPE_IMP));
                    auto* husk = dynamic_cast<EntityActive*>(cell.Make(TYPE_MAGMA_HUSK));
                    if (husk) husk->y -= 0.7f;
                    // The husk hangs 0.7 under the imp, and they are linked in both directions
                    // only if both were made.
                    if (imp && husk) imp->heldItem = husk, husk->holder = imp;
                }
            } else {
                cell.Make(TYPE_BAT);
            }
        } else {
            cell.Make(TYPE_VAMPIRE);
        }
        if (!cell.Is(0, -1, TYPE_BORDER_WALL) && OneIn(20))
            cell.Attach(cell.T(0, -1), 44, TYPE_DECOR_HELL, x, y + 0.4f);
    } else if (cell.Empty() && cell.Solid(0, 1)) {
        // The devil gets its roll when the first roll fails and also when it succeeds but nothing
        // could be spawned.
        if (!cell.RBAS(40, 20, 20) || !cell.Spawn(TYPE_JIANGSHI)) {
            if (cell.RBAS(40, 40, 40)) cell.Spawn(TYPE_DEVIL);
        }
        // The open space is centred on this column and has floor beneath its full width, so the
        // large piece stands on level ground.
        if (cell.Clear(-1, -2, 3, 3) && cell.Solid(1, 1) && cell.Solid(-1, 1)) {
            NextRandom();
            cell.Big(1, 5, x, y + 1.5f);
        }
        if (cell.Solid(0, -1) && cell.Is(0, -1, TYPE_FLOOR_74) && cell.Is(0, 1, TYPE_FLOOR_74))
            cell.Piece(TYPE_TREE_CANOPY, 45, 1.0f, 1.0f, x, y, 1, 29.0f);
    } else if (!(cell.K >= ROOM_VLAD_TOP && cell.K <= ROOM_VLAD_BOTTOM) && cell.Clear(0, 0, 3, 3)) {
        cell.Big(20, static_cast<int32_t>(Draw(3)), x + 1.0f, y - 1.0f);
    }
    // Wants two open cells with no decoration near either, since the pieces form one pair, upper
    // half here and lower half beneath.
    if ((cell.K == ROOM_VLAD_MIDDLE || cell.K == ROOM_VLAD_BOTTOM) && cell.Clear(0, 0, 1, 2) && OneIn(20) &&
        !level.IsDecorationAt(x, y, 0.4f) && !level.IsDecorationAt(x, y - 1.0f, 0.4f)) {
        cell.Small(31, x, y);
        cell.Small(39, x, y - 1.0f);
    }
}

}  // namespace levelgen
