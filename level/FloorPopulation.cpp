// The passes that fill a built level with life and ornament: the floor items
// (treasure, containers, pots, webs, bones, the locked chest and its key, the
// floor damsel and the succubus), the per-cell decoration and monster pass
// with the few things a level holds once, and the tunnel room's small pass.
#include "level/FloorPopulation.h"

#include <cmath>
#include <vector>

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "items/EntityItem.h"

using namespace levelgen;

namespace levelgen {

// Fills a level whose tiles already stand. The main sweep wraps a cell in a PopulationCell and
// hands it to one area branch, which places things and appends candidates to the shared
// PopulationRun. What a level holds once is drawn from those lists, so that part must follow the
// sweep. The floor-item sweep keeps its own list of corners: it fills them with treasure, then
// swaps some of that for the chest, key and damsel. The tunnel has a smaller sweep of its own.
// Rows count downward while world y grows upward, so row r + 1 lies at y - 1.
bool PopulationCell::AnyoneNear(float margin) const {
    return gGame->entityList && gGame->entityList->AnyOverlap(x, y, margin);
}

int32_t PopulationCell::SpawnChain(std::initializer_list<Roll> chain, Entity** spawned) const {
    for (const Roll& roll : chain) {
        // An entry is rolled only when the ones before it failed, so moving an entry or changing
        // its odds shifts the real chance of those after it.
        if (!RBAS(roll.a, roll.b, roll.c)) continue;
        Entity* e = Spawn(roll.type);
        if (spawned) *spawned = e;
        // The rolled type is returned even when Spawn gave null. A caller that needs the entity
        // itself must test spawned, not the return value.
        return roll.type;
    }
    if (spawned) *spawned = nullptr;
    return 0;
}

void PopulationCell::HangingSpiderGroup() const {
    // The spider comes first because the strand made below points to it. If it could not be made,
    // the cast of null leaves the strand's partner null. Callers have already checked that the
    // three cells below are empty.
    Entity* spider = Make(TYPE_HANGSPIDER);
    Make(TYPE_WEB);
    if (auto* strand = dynamic_cast<EntityItem*>(Make(TYPE_HANGING_STRAND)))
        strand->partner = dynamic_cast<EntityActive*>(spider);
    Make(TYPE_ITEM_237);
}

void PopulationCell::TikimanHolding(Entity* tikiman, bool torch) const {
    auto* holder = dynamic_cast<EntityActive*>(tikiman);
    // Leaving before anything is made means a failed tikiman spawn does not leave a loose torch or
    // boomerang in the cell.
    if (!holder) return;
    EntityActive* held = nullptr;
    if (torch) {
        auto* t = dynamic_cast<EntityItem*>(Make(TYPE_TORCH));
        auto* flame = dynamic_cast<EntityItem*>(Make(TYPE_TORCH_FLAME));
        // Torch and flame point to each other only when both exist. A torch without its flame is
        // still handed over below.
        if (t && flame) t->partner = flame, flame->partner = t;
        if (t) t->counterA = 1;
        held = t;
    } else {
        held = dynamic_cast<EntityActive*>(Make(TYPE_BOOMERANG));
    }
    if (!held) return;
    // The link runs both ways, so code that later parts the two has to clear both pointers.
    holder->heldItem = held;
    held->holder = holder;
}

}  // namespace levelgen

namespace {

// How far from a tiki trap Anubis's spot stands: beyond the four tiles it
// fires across, his own half width and the drift of a knock.
constexpr float kAnubisTrapClearX = 7.0f;
// Both distances are measured from the middle of Anubis's two-by-two block, half a cell right of
// and above the stored spot. A trap seven columns to the right is 6.5 away and counts; one eight
// columns away is 7.5 and does not.
constexpr float kAnubisTrapClearY = 3.0f;
constexpr float kAnubisBlockClear = 4.0f;  // from a ceiling trap's block, either way

// Looks only to the right. Callers set facingLeft on a true result, so the thing turns its back to
// the wall; with a wall on the left its facing is not touched.
bool FacesWall(const Level& level, float x, float y) {
    return level.IsSolidAt(x + 1.0f, y, true);
}

// Removes what lies at a candidate spot and puts the find there instead.
Entity* PlaceFind(Level& level, const Spot& spot, int32_t type) {
    // The sweep has already laid treasure on the corner, so it is cleared first. The point 0.4
    // below the centre is near the floor of the cell, where such things rest.
    if (gGame->entityList) gGame->entityList->RemoveAt(spot.x, spot.y - 0.4f);
    Entity* find = level.SpawnAtWithOverlap(spot.x, spot.y, type, true);
    if (find && FacesWall(level, spot.x, spot.y)) find->facingLeft = 1;
    return find;
}

// A candidate index drawn modulo the count until it is none of the taken ones;
// after a bounded number of draws, the first free index in order (-1 none).
int DrawFreeIndex(int count, std::initializer_list<int> taken) {
    auto free = [&](int i) {
        for (int t : taken)
            if (t == i) return false;
        return true;
    };
    constexpr int kDrawLimit = 1000;
    for (int tries = 0; tries < kDrawLimit; ++tries) {
        // Draw(count) gives an index from 0 to count - 1, so count must not be 0. The callers make
        // sure of at least two candidates.
        const int i = static_cast<int>(Draw(count));
        if (free(i)) return i;
    }
    // The scan finds a free index whenever one exists: with count 3 and 0 and 1 taken it gives 2.
    // Repeated values in taken do no harm.
    for (int i = 0; i < count; ++i)
        if (free(i)) return i;
    return -1;
}

}  // namespace

// Walks the inner cells that have a floor under them and lets each take at most one kind of find,
// going from the broad rolls to those that depend on a ceiling or side walls. The corners it meets
// are remembered and serve afterwards as candidate spots.
void Level::PlaceFloorItems(int columns, int rows) {
    Game& g = G();
    const int32_t n = g.levelNumber;
    // The base sets how rare remains are. Under a ceiling they come up once in 40 rolls, or once
    // in 20 with restlessDead; the later base / 10 then makes a skeleton of one in four, or one in
    // two.
    const int32_t base = g.restlessDead ? 20 : 40;
    // Taken off the web roll's 10, so webs go from one in ten to one in four on these levels.
    const int32_t webOffset = (g.spiderLair || g.restlessDead) ? 6 : 0;
    std::vector<Spot> corners;

    // The outer ring of cells is left out, so the looks at r - 1, r + 1, c - 1 and c + 1 stay
    // inside the grid.
    for (int r = 1; r <= rows - 2; ++r) {
        for (int c = 1; c <= columns - 2; ++c) {
            const float x = CellX(c), y = CellY(r);
            if (IsShopCell(c, r)) continue;
            const bool entranceRoom = InEntranceRoomCoarse(c, r);
            const Entity* own = TileAt(*this, c, r);
            // A cell with a tile of its own is passed over, except water below level 13, where
            // finds may lie under water.
            if (own && !(own->type == TYPE_WATER && n < 13)) continue;
            if (g.entityList && g.entityList->AnyOverlap(x, y, 0.4f)) continue;
            if (IsSolidAt(x, y, true)) continue;
            if (!IsSolidTile(TileAt(*this, c, r + 1))) continue;

            if (!g.mothership && OneIn(100)) {
                SpawnAtTile(g.iceWeatherEffect ? TYPE_SNOWBALL : TYPE_ROCK, c, r);
                continue;
            }
            if (!g.mothership && !g.spiderLair && OneIn(40)) {
                SpawnAt(x, y, TYPE_POT);
                continue;
            }
            const bool above = IsSolidTile(TileAt(*this, c, r - 1));
            const bool left = IsSolidTile(TileAt(*this, c - 1, r));
            const bool right = IsSolidTile(TileAt(*this, c + 1, r));
            // Only a k of 0 leads on to bones. It stays -1 when gold was rolled or no roll was
            // made, so such a cell gets no remains as well.
            int32_t k = -1;
            if (above && (left || right)) {
                // A corner has a ceiling and at least one side wall. Cells that took a rock or a
                // pot have already left the loop, so they never become candidates for the chest,
                // key or damsel.
                corners.push_back({x, y});
                int32_t type = TYPE_GOLD_BAR;
                // Each roll is made only if those above it failed, so the stated odds shrink on
                // the way down. A crate comes in 10% of corners, a chest in 6% (0.9 / 15), and the
                // plain gold bar is left with about 45%.
                if (OneIn(10))
                    type = TYPE_CRATE;
                else if (OneIn(15))
                    type = TYPE_CHEST;
                else if (OneIn(12))
                    type = TYPE_GEM_1600;
                else if (OneIn(10))
                    type = TYPE_GOLD_BARS;
                else if (OneIn(8))
                    type = TYPE_GEM_1200;
                else if (OneIn(4))
                    type = TYPE_GEM_800;
                else
                    NextRandom();
                Entity* treasure = SpawnAtTile(type, c, r);
                if (treasure && (type == TYPE_CRATE || type == TYPE_CHEST) && FacesWall(*this, x, y))
                    treasure->facingLeft = 1;
                continue;
            }
            if (above) {
                // Corners have left the loop by now, so webs hang only under a ceiling with no
                // wall at either side.
                if ((n < 5 || levelctx::InJungle()) && !g.wormLevel && OneIn(10 - webOffset)) {
                    Add(x, y, TYPE_WEB);
                    continue;
                }
                if (OneIn(30))
                    SpawnAtTile(TYPE_GOLD_BAR, c, r);
                else if (OneIn(50))
                    SpawnAtTile(TYPE_GOLD_BARS, c, r);
                else
                    k = static_cast<int32_t>(Draw(base));
            } else if (n != 16 && n != 20) {
                // Open floor has rarer gold than floor under a ceiling, and its remains roll is
                // over base + 20. On levels 16 and 20 this branch is shut and k stays -1.
                if (OneIn(40))
                    SpawnAtTile(TYPE_GOLD_BAR, c, r);
                else if (OneIn(80))
                    SpawnAtTile(TYPE_GOLD_BARS, c, r);
                else
                    k = static_cast<int32_t>(Draw(base + 20));
            }
            if (k != 0 || g.mothership || n == 16) continue;
            // The entrance room never gets a skeleton; a winning roll there always lays the
            // harmless-looking bones and skull instead.
            if (!entranceRoom && OneIn(base / 10)) {
                if (Entity* skeleton = SpawnAtTileWithOverlap(true, TYPE_SKELETON, c, r))
                    skeleton->facingLeft = Bit() == 0 ? 1 : 0;
            } else {
                // One bit turns both pieces the same way and also decides the skull's shift:
                // facing left moves it 0.2 to the left, otherwise 0.2 to the right, so it lies at
                // the front end of the bones.
                const bool odd = Bit() == 1;
                Entity* bones = SpawnAtTileWithOverlap(true, TYPE_BONES, c, r);
                Entity* skull = SpawnAtTileWithOverlap(true, TYPE_BONE, c, r);
                for (Entity* e : {bones, skull})
                    if (e) e->facingLeft = odd ? 1 : 0;
                if (skull) skull->x += odd ? -0.2f : 0.2f;
            }
        }
    }

    const int count = static_cast<int>(corners.size());
    // Chest and key need separate corners. With fewer than two, neither is placed, so there is no
    // locked chest without a key.
    if (count < 2) return;
    int chest = 0, key = 0;
    if (g.lockedChestLevel) {
        const int e = static_cast<int>(Draw(count));
        chest = e;
        // Starts at a random corner and walks the list with wrap-around until one lies outside a
        // side room. With five corners and a start of 3 the order is 3, 4, 0, 1, 2. If all lie in
        // side rooms the first drawn is kept.
        for (int step = 0; step < count; ++step) {
            const int i = (e + step) % count;
            if (roomKinds[RoomIndexAt(corners[i].x, corners[i].y)] != ROOM_SIDE) {
                chest = i;
                break;
            }
        }
        PlaceFind(*this, corners[chest], TYPE_LOCKED_CHEST);
        // The key goes to any other candidate, the first drawn included when
        // the chest moved off it: on the chest's own spot it would take the
        // chest away, and refusing both spots leaves two candidates none.
        // With two candidates or more there is always one.
        key = DrawFreeIndex(count, {chest});
        PlaceFind(*this, corners[key], TYPE_KEY);
        g.lockedChestPlaced = 1;
    }
    // This return also skips the succubus below, not just the damsel.
    if (g.damselShopPlaced || n == 16 || n == 20) return;
    int damsel = 0;
    if (count > 2) {
        damsel = DrawFreeIndex(count, {chest, key});
        if (damsel >= 0) {
            PlaceFind(*this, corners[damsel], TYPE_DAMSEL);
            g.damselShopPlaced = 1;
        } else {
            damsel = 0;
        }
    }
    if (n >= 17 && n <= 20 && count > 2) {
        const int s = DrawFreeIndex(count, {damsel});
        if (s < 0) return;
        if (g.entityList) g.entityList->RemoveAt(corners[s].x, corners[s].y - 0.4f);
        if (Entity* succubus = Add(corners[s].x, corners[s].y, TYPE_SUCCUBUS))
            if (FacesWall(*this, corners[s].x, corners[s].y)) succubus->facingLeft = 1;
    }
}

// Sweeps the inner cells from firstRow down, drops those that must stay bare, and passes the
// others to the branch of the current area. The run lives only for this call, so its lists and
// once-only flags start afresh for a new level.
void Level::DecorateAndPopulate(int firstRow, int rows, int columns) {
    Game& g = G();
    PopulationRun run;
    const int32_t n = g.levelNumber;
    for (int r = firstRow; r <= rows - 2; ++r) {
        for (int c = 1; c <= columns - 2; ++c) {
            const float x = CellX(c), y = CellY(r);
            const int32_t I = RoomIndexAt(x, y);
            PopulationCell cell{*this, run, c, r, x, y, roomKinds[I], I};
            if (IsShopRoomAt(x, y) && cell.Empty() && IsSolidAt(x, y - 1.0f, true) &&
                RollByAreaStage(20, 20, 20)) {
                if (cell.Spawn(TYPE_CRITTER_1063)) cell.Piece(TYPE_FLOOR_83, 60, 1.0f, 1.0f, x, y, 3, 25.0f);
            }
            // The point tested lies one cell down, so a cell directly above a shop room is passed
            // over as well.
            if (IsShopRoomAt(x, y - 1.0f)) continue;
            if (g.subState == SUB_TO_DEATHMATCH &&
                (cell.Is(-1, 0, TYPE_ENTRANCE) || cell.Is(1, 0, TYPE_ENTRANCE)))
                continue;
            // No area branch runs for the entrance room, so its monsters and traps cannot come
            // from this pass; it gets at most a small decoration between two floor blocks.
            if (InEntranceRoomCoarse(c, r)) {
                if (cell.Empty() && cell.Is(0, -1, TYPE_FLOOR_86) && cell.Is(0, 1, TYPE_FLOOR_86))
                    TryAddDecorationDefaultDepth(1, x, y, 1.0f, 1.0f, TYPE_TREE_CANOPY, 45, true);
                continue;
            }
            // Tile-like objects are kept in a list apart from the grid, so a cell can look empty
            // to cell.Empty() and still be taken.
            if (FindTileLikeAt(x, y)) continue;
            if (cell.K == ROOM_YAMA_BOTTOM_MIDLEFT || cell.K == ROOM_YAMA_BOTTOM_MIDRIGHT ||
                cell.K == ROOM_VAULT)
                continue;
            // The first match wins, so the order matters. A haunted castle can also count as
            // jungle and the mothership as ice caves, as the tunnel's tests show; the narrower
            // flags must therefore come before the wider areas.
            if (n >= 1 && n <= 4)
                PopulateMines(cell);
            else if (g.wormLevel)
                PopulateWorm(cell);
            else if (g.hauntedCastle)
                PopulateCastle(cell);
            else if (levelctx::InJungle())
                PopulateJungle(cell);
            else if (g.mothership)
                PopulateMothership(cell);
            else if (levelctx::InIceCaves())
                PopulateIceCaves(cell);
            else if (levelctx::CityOfGold())
                PopulateCityOfGold(cell);
            else if (levelctx::InTemple())
                PopulateTemple(cell);
            else if (levelctx::InHell())
                PopulateHell(cell);
        }
    }

    // What a level holds once.
    if (g.darkLevel) {
        // Gives one wall torch to each path room that has a candidate. Only the mines, jungle and
        // temple branches fill run.torches, so elsewhere this loop adds nothing.
        for (int room = 0; room < 16; ++room) {
            if (!IsPathKind(roomKinds[room])) continue;
            std::vector<Spot> inRoom;
            for (const Spot& spot : run.torches)
                if (RoomIndexAt(spot.x, spot.y) == room) inRoom.push_back(spot);
            if (inRoom.empty()) continue;
            const Spot& spot = inRoom[Draw(static_cast<int32_t>(inRoom.size()))];
            Add(spot.x, spot.y + 0.2f, TYPE_WALL_TORCH);
        }
    }
    // Tutorial and deathmatch levels stop here, after their torches but before the single finds.
    if (g.subState != SUB_NORMAL) return;
    // The pointer leads into run.spots, so the list must not grow while it is in use.
    auto pickSpot = [&]() -> const Spot* {
        if (run.spots.empty()) return nullptr;  // nothing to draw from: the find is left out
        if (run.spots.size() < 2) return &run.spots[0];
        return &run.spots[Draw(static_cast<int32_t>(run.spots.size()))];
    };
    if (n == 13) {
        // Anubis hovers where he is put until players come: never within the
        // reach of a tiki trap, which fires at any monster four tiles from it
        // on its row (and flings what it hits into him), nor under or beside a
        // ceiling trap's block, so that he waits for the players unhurt.
        // Spots out of every trap's reach are drawn from first.
        const EntityList* list = G().entityList;
        std::vector<Spot> clear;
        for (const Spot& spot : run.spots) {
            // A stored spot is the lower left cell of a clear two-by-two block; half a cell right
            // and up is the middle of that block, where he is created.
            const float ax = spot.x + 0.5f, ay = spot.y + 0.5f;
            bool reached = false;
            for (const Entity* tile : tiles)
                reached = reached || (tile && tile->type == TYPE_TIKITRAP &&
                                      std::fabs(tile->x - ax) <= kAnubisTrapClearX &&
                                      std::fabs(tile->y - ay) <= kAnubisTrapClearY);
            // Ceiling traps are looked up among the entities, not in the tile grid, hence the
            // second search.
            for (int32_t i = 0; list && i < list->count && !reached; ++i) {
                const Entity* e = list->entities[i];
                reached = e && e->type == TYPE_CEILINGTRAP && std::fabs(e->x - ax) <= kAnubisBlockClear &&
                          std::fabs(e->y - ay) <= kAnubisBlockClear;
            }
            // Nor within sight of the entrance: there the players meet him
            // the moment they come in, and the level's flies and traps with him.
            reached = reached || (std::fabs(entranceX - ax) <= kNearCameraX &&
                                  std::fabs(entranceY - ay) <= kNearCameraY);
            if (!reached) clear.push_back(spot);
        }
        // If no spot passes the tests, one is drawn from the full list: a poorly placed Anubis is
        // preferred to none. He is left out only when that list is empty too.
        if (!clear.empty()) {
            const Spot& spot = clear.size() < 2 ? clear[0] : clear[Draw(static_cast<int32_t>(clear.size()))];
            Add(spot.x + 0.5f, spot.y + 0.5f, TYPE_ANUBIS);
        } else if (const Spot* spot = pickSpot()) {
            Add(spot->x + 0.5f, spot->y + 0.5f, TYPE_ANUBIS);
        }
    } else if (n >= 5 && n <= 8 && g.restlessDead) {
        if (!run.graves.empty()) {
            const int index = run.graves.size() < 2
                                  ? run.graves[0]
                                  : run.graves[Draw(static_cast<int32_t>(run.graves.size()))];
            Entity* grave = tiles[index];
            if (grave) {
                grave->SetFrame(46);
                if (auto* gun = dynamic_cast<EntityActive*>(Add(grave->x, grave->y - 1.0f, TYPE_SHOTGUN))) {
                    // The gun sits in the cell under the grave. With gravity, level collision and
                    // physics off, it is not pushed out or dropped.
                    gun->embedded = 1;
                    gun->noGravity = 1;
                    gun->collidesWithLevel = 0;
                    gun->touchesOthers = 0;
                    gun->physicsEnabled = 0;
                }
                // Turns the grid index back into column and row: the remainder is the column, the
                // quotient the row, and one more row is the tile below.
                if (Entity* below = TileAt(*this, index % kGridColumns, index / kGridColumns + 1))
                    below->keepPlain = 1;
            }
        }
    } else if (n == 5 || n == 9) {
        // A level 5 with restlessDead takes the grave branch above, so it gets no tongue.
        if (const Spot* spot = pickSpot()) {
            Entity* tongue = Add(spot->x, spot->y, TYPE_WORM_TONGUE);
            const bool added =
                TryAddDecoration(1, spot->x, spot->y, 4.0f, 4.0f, TYPE_BG_DECOR, 12, -1.0f, true);
            if (g.wormLeft) {
                if (auto* active = dynamic_cast<EntityActive*>(tongue)) {
                    if (g.entityList) g.entityList->Remove(active);
                }
                if (added) {
                    // The decoration just added is the last in the array, so taking off the end
                    // removes the right one. This holds only when added is true; otherwise another
                    // decoration would be deleted.
                    delete decorations[--decorationCount];
                    decorations[decorationCount] = nullptr;
                }
            }
        }
    } else if (n == 14) {
        if (const Spot* spot = pickSpot()) {
            // On level 14 the temple branch stores the column and row in the spot, not a world
            // point, so the casts give grid positions directly.
            const int c = static_cast<int>(spot->x), r = static_cast<int>(spot->y);
            if (EntityFloor* exit = Floor(PutTile(*this, c, r, TYPE_EXIT))) {
                exit->SetFrame(61);
                exit->alpha = 1.0f;
                exit->hidesExit = 1;
                exit->reflective = 1;
                exit->doorOpen = 0;
                if (decorationCount < kMaxDecorations - 1)
                    AddDecoration(*this, CellX(c), CellY(r) - 0.08f, TYPE_DOOR_FRAME, 6, kDoorFrameSize,
                                  kDoorFrameSize);
                if (EntityFloor* below = Floor(TileAt(*this, c, r + 1))) below->isDoorSupport = 1;
            }
        }
    }
}

// Covers a fixed window of the grid. The run is there only because PopulationCell needs one;
// nothing reads it afterwards. Kind and index are passed as 0, so code added here must not rely on
// cell.K or cell.I.
void Level::DecorateTunnel() {
    Game& g = G();
    PopulationRun run;
    const int32_t n = g.levelNumber;
    for (int r = 0; r <= 12; ++r) {
        for (int c = 7; c <= 15; ++c) {
            const float x = CellX(c), y = CellY(r);
            PopulationCell cell{*this, run, c, r, x, y, 0, 0};
            const bool floorCell = cell.Empty() && cell.Solid(0, 1);
            // Adds straight away, without the chance roll and the tests of the TryAdd helpers, so
            // the caller makes all the checks.
            auto piece = [&](int32_t frame, float px, float py, bool left) -> Entity* {
                Entity* e = AddDecoration(*this, px, py, TYPE_TREE_CANOPY, frame, 1.0f, 1.0f);
                if (e && left) e->facingLeft = 1;
                return e;
            };
            if (n >= 1 && n <= 4) {
                if (floorCell && OneIn(12))
                    if (cell.Spawn(TYPE_CRITTER_1063))
                        cell.Piece(TYPE_FLOOR_83, 60, 1.0f, 1.0f, x, y, 3, 25.0f);
                if (cell.Empty(0, -1) && cell.Solid(0, -2) && OneIn(4)) {
                    // One draw is kept and its low bit used for both halves of the pillar, so
                    // upper and lower piece face the same way.
                    const uint32_t m = NextRandom();
                    if (cell.Solid(-1, -2) && Bit() == 0) piece(38, x - 0.4f, y + 1.1f, true);
                    if (cell.Solid(1, -2) && Bit() == 0) piece(38, x + 0.4f, y + 1.1f, true);
                    piece(29, x, y + 1.0f, (m & 1u) != 0);
                    piece(37, x, y, (m & 1u) != 0);
                    if (OneIn(3)) piece(30, x, y + 0.5f, false);
                }
            } else if (g.wormLevel || g.wormEntered) {
                if (floorCell && OneIn(12)) cell.Spawn(TYPE_CRITTER_1068);
            } else if (levelctx::InJungle()) {
                if (floorCell && OneIn(12))
                    cell.Spawn(g.hauntedCastle ? TYPE_CRITTER_1063 : TYPE_CRITTER_1059);
            } else if (levelctx::InIceCaves()) {
                if (!g.mothership && floorCell && OneIn(12)) cell.Spawn(TYPE_PENGUIN);
                if (IsIceBlockCell(CellOf(c, r))) {
                    if (cell.Empty(0, -1)) {
                        NextRandom();
                    } else if (cell.Empty(0, 1) && Draw(40) >= 34 && decorationCount < kMaxDecorations) {
                        const float k = static_cast<float>(Draw(11));
                        Entity* glow = AddDecoration(*this, x, y - 0.1f * k, TYPE_BG_DECOR,
                                                     5 + static_cast<int32_t>(NextRandom() & 1u), 4.0f, 4.0f);
                        if (glow) glow->reflectiveLayer = 1;
                    }
                }
            } else if (levelctx::CityOfGold()) {
                if (!cell.Empty()) continue;
                if (floorCell && cell.Empty(0, -1) && cell.Solid(0, -2)) {
                    // The low three bits are all zero once in eight draws.
                    if ((NextRandom() & 7u) == 0) {
                        if (Entity* a = piece(32, x, y + 1.0f, false)) a->reflective = 1;
                        if (Entity* b = piece(40, x, y, false)) b->reflective = 1;
                    }
                } else if ((cell.Empty(-1, -1) || cell.Empty(1, -1)) && cell.Solid(-1, 0) &&
                           cell.Solid(1, 0) && decorationCount < kMaxDecorations) {
                    if (Entity* e = AddDecoration(*this, x, y, TYPE_BG_DECOR, -1, 1.0f, 1.0f))
                        e->reflective = 1;
                }
            } else if (levelctx::InTemple()) {
                if (floorCell && cell.Empty(0, -1) && cell.Solid(0, -2) && (NextRandom() & 3u) == 0) {
                    piece(0, x, y + 1.0f, false);
                    piece(8, x, y, false);
                }
            }
        }
    }
}
