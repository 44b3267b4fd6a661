// The passes that run over a built level's grid and turn blocks into traps,
// close diagonal gaps, drop crush blocks, hang spiked balls and lay the back
// walls; the small shared routines of all population code (area-stage
// chances, block tests, decoration adds); the deathmatch crate drop; the
// choice of the character whose coffin a level holds; the ladder extension.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/TextureManager.h"
#include "engine/TextureTable.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/LevelContext.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

constexpr int32_t kCityOfGoldTexture = 4;
constexpr int32_t kTikiTexture = 1;
constexpr int32_t kArrowTrapTexture = 0;
constexpr int32_t kChainAnchorTexture = 9;
constexpr int32_t kChainAnchorFrame = 9;
constexpr int kChainLinks = 5;
// ChooseCoffinCharacter masks its index with 3, so this list must keep four entries.
constexpr int32_t kCandidateCharacters[4] = {6, 8, 10, 11};

void SetTexture(Entity& e, int32_t id) {
    e.texture = (gGame && gGame->textureManager) ? gGame->textureManager->FindById(id) : nullptr;
}

// Unlock slots start at character 4, so character 6 reads slot 2. A number outside the table
// counts as locked, which keeps the array read in range.
bool Unlocked(int32_t character) {
    const int index = character - 4;
    if (!gGame || index < 0 || index >= kUnlockableCharacters) return false;
    return gGame->saveData.charactersUnlocked[index] != 0;
}

// Two torch flames over a trap on a dark level.
void TorchFlames(float x, float y) {
    Add(x - 0.3f, y, TYPE_TORCH_FIRE);
    Add(x + 0.3f, y, TYPE_TORCH_FIRE);
}

// Asks by world point instead of by grid slot, so a pass can reject a cell that TileAt reports as
// empty.
bool TileLikeAt(const Level& level, int column, int row) {
    return level.FindTileLikeAt(CellX(column), CellY(row)) != nullptr;
}

bool ArrowTrapFacing(const Entity* tile, bool left) {
    return tile && tile->type == TYPE_ARROWTRAP && (tile->facingLeft != 0) == left;
}

bool IsWaterOrLava(const Entity* tile) {
    return tile && (tile->type == TYPE_WATER || tile->type == TYPE_LAVA);
}

bool TypeIn(const Entity* tile, std::initializer_list<int32_t> types) {
    if (!tile) return false;
    return std::find(types.begin(), types.end(), tile->type) != types.end();
}

}  // namespace

// A spiked ball swinging on a chain from a push block at the point: the block,
// the ball three up and five links between them, each updated once so that
// they start in place. Used by the chain-ball pass and the room code '*'.
void levelgen::MakeSpikeBallOnChain(float x, float y) {
    Entity* anchor = Add(x, y, TYPE_PUSH_BLOCK);
    if (anchor) {
        SetTexture(*anchor, kChainAnchorTexture);
        anchor->SetFrame(kChainAnchorFrame);
    }
    auto* ball = dynamic_cast<EntityItem*>(Add(x, y + 3.0f, TYPE_SPIKEBALL));
    // The random values are taken before the ball is tested, because the links need the same ones.
    // speed is 2, 3 or 4, and value is that with a random sign, for example -3.
    const int32_t speed = static_cast<int32_t>(NextRandom() % 3u + 2u);
    const int32_t value = speed * RandomSign();
    const float phase = RandomRange(0.0f, 6.2831855f, 0.01f);
    if (ball) {
        ball->partner = dynamic_cast<EntityActive*>(anchor);
        ball->value = value;
        ball->angle = phase;
        ball->auxValue = phase;
        ball->Update();
    }
    for (int j = 0; j < kChainLinks; ++j) {
        auto* link = dynamic_cast<EntityItem*>(Add(x, y + 1.5f, TYPE_SPIKEBALL_CHAIN));
        if (!link) continue;
        link->partner = dynamic_cast<EntityActive*>(anchor);
        // Spaces the links evenly at 0.25, 0.75, 1.25, 1.75 and 2.25, short of the ball's 3.0.
        link->linkParam = 0.25f + 0.5f * static_cast<float>(j);
        link->value = value;
        link->angle = phase + 4.712389f;
        link->auxValue = phase;
        link->Update();
    }
}

// The first two levels of each group of four, and numbers below 1. Level 16 is in neither this
// list nor the late one.
bool Level::IsEarlyLevelOfArea() const {
    const int32_t n = levelctx::LevelNumber();
    return n <= 2 || n == 5 || n == 6 || n == 9 || n == 10 || n == 13 || n == 14 || n == 17 || n == 18;
}

bool Level::IsLateLevelOfArea() const {
    const int32_t n = levelctx::LevelNumber();
    return n == 3 || n == 4 || n == 7 || n == 8 || n == 11 || n == 12 || n == 15 || n == 19 || n == 20;
}

// The place in a group of four levels picks the odds: a for the first two, b for the third, c for
// the fourth. Level 7 gives (7 - 1) % 4 = 2 and rolls 1 in b.
bool Level::RollByAreaStage(int32_t a, int32_t b, int32_t c) const {
    const int32_t n = levelctx::LevelNumber();
    const int stage = n >= 1 ? (n - 1) % 4 : 0;
    if (stage == 2) return OneIn(b);
    if (stage == 3) return OneIn(c);
    return OneIn(a);  // no draw when a is 0
}

// index is the block's upper left cell, since rows grow downward. In solid mode each cell must
// hold a tile other than spikes; otherwise each must hold no tile and have nothing solid at its
// point. Testing column and row apart stops a block at the right edge from wrapping into the next
// row.
bool Level::IsBlockClear(int index, int width, int height, bool solidMode) const {
    if (index < 0 || index >= kGridCells) return false;
    const int row0 = index / kGridColumns;
    const int column0 = index % kGridColumns;
    for (int r = row0; r < row0 + height; ++r) {
        for (int c = column0; c < column0 + width; ++c) {
            // A block reaching off the grid is never clear nor filled.
            if (!InGrid(c, r)) return false;
            const Entity* tile = tiles[CellOf(c, r)];
            if (solidMode) {
                if (!tile || tile->type == TYPE_SPIKES) return false;
            } else {
                if (tile || IsSolidAt(CellX(c), CellY(r), true)) return false;
            }
        }
    }
    return true;
}

// Takes over the pointer: a full list deletes the entity, so after false the caller must not touch
// it again.
bool Level::AppendDecoration(Entity* decoration) {
    if (!decoration) return false;
    if (decorationCount >= kMaxDecorations) {
        delete decoration;
        return false;
    }
    decorations[decorationCount++] = decoration;
    return true;
}

// Overlap is tested before the roll and capacity after it, so an overlapping spot costs no random
// draw while a full list still does. A chance of 1 passes every roll; zero or less adds nothing.
bool Level::TryAddDecoration(int32_t chance, float x, float y, float width, float height, int32_t type,
                             int32_t frame, float depth, bool ignoreOverlap) {
    if (!ignoreOverlap && IsDecorationAt(x, y, width * 0.5f - 0.1f)) return false;
    if (chance <= 0 || !OneIn(chance)) return false;
    if (decorationCount >= kMaxDecorations || !gGame) return false;
    return AddDecoration(*this, x, y, type, frame, width, height, depth) != nullptr;
}

bool Level::TryAddDecorationDefaultDepth(int32_t chance, float x, float y, float width, float height,
                                         int32_t type, int32_t frame, bool ignoreOverlap) {
    return TryAddDecoration(chance, x, y, width, height, type, frame, -1.0f, ignoreOverlap);
}

bool Level::IsShopCell(int column, int row) const {
    return IsShopRoomAt(CellX(column), CellY(row));
}

// Rooms are numbered row by row, four to a row: start column 2 in start row 1 is room 6.
bool Level::InEntranceRoomExact(int column, int row) const {
    return RoomIndexAt(CellX(column), CellY(row)) == startRoomColumn + 4 * startRoomRow;
}

// Works from cell numbers alone, with rooms of 10 by 8 cells: columns 3 to 12 are room column 0,
// 13 to 22 are 1, and rows 2 to 9 are room row 0. Columns 0 to 2 are clamped into the first room
// column. Rows 0 and 1 match on the column alone.
bool Level::InEntranceRoomCoarse(int column, int row) const {
    const int roomColumn = std::max(0, static_cast<int>(std::floor((column - 3) * 0.1f)));
    const int roomRow = row >= 2 ? static_cast<int>(std::floor((row - 2) * 0.125f))
                                 : static_cast<int>(std::floor((row - 3) * 0.125f));
    return roomColumn == startRoomColumn && (roomRow == startRoomRow || row < 2);
}

// Slides a window of two by two cells over the grid, looking for two solid tiles that touch only
// at a corner, and puts a block in one of the two empty cells. Fills enter the grid at once, so
// later windows see them.
void Level::FillDiagonalGaps() {
    auto fillable = [&](int c, int r) { return !TileAt(*this, c, r) && !IsShopCell(c, r); };
    auto open = [&](int c, int r) {
        const Entity* tile = TileAt(*this, c, r);
        return !tile || !tile->isSolid;
    };
    // A fill on top of a block makes its column a row taller: over a column
    // already two rows tall that is a wall no jump climbs.
    auto raisesAWall = [&](int c, int r) { return !open(c, r + 2); };
    // A fill cuts a way through the cell when its two open sides away from
    // the diagonal meet nowhere else: the corner between them is solid.
    auto cutsAWay = [&](int c, int r, int awayX, int awayY) {
        return open(c + awayX, r) && open(c, r + awayY) && !open(c + awayX, r + awayY);
    };
    // Fills the drawn side of a diagonal, or the other one where the drawn
    // fill would make a wall or cut a way and the other one would not. Where
    // both would, the cell under the upper block goes when nothing is under
    // it: a player only falls through that one, but stands in the cell over
    // the lower block and jumps on from there.
    auto fill = [&](bool drawnFirst, int c1, int r1, bool bad1, int c2, int r2, bool bad2) {
        if (bad1 && bad2 && open(c2, r2 + 1)) drawnFirst = false;
        if (!drawnFirst) {
            std::swap(c1, c2);
            std::swap(r1, r2);
            std::swap(bad1, bad2);
        }
        // A bad side gives way only to a good one that can be filled. Otherwise the preferred side
        // is filled if it can be, then the other; if neither is fillable, the gap stays.
        if (fillable(c1, r1) && !(bad1 && !bad2 && fillable(c2, r2)))
            PutTile(*this, c1, r1, TYPE_BLOCK);
        else if (fillable(c2, r2))
            PutTile(*this, c2, r2, TYPE_BLOCK);
    };
    for (int r = 1; r <= 98; ++r) {
        for (int c = 1; c <= 43; ++c) {
            Entity* a = TileAt(*this, c, r);
            Entity* b = TileAt(*this, c + 1, r);
            Entity* cc = TileAt(*this, c, r + 1);
            Entity* d = TileAt(*this, c + 1, r + 1);
            if ((a && !a->isSolid) || (b && !b->isSolid) || (cc && !cc->isSolid) || (d && !d->isSolid))
                continue;
            // With solid tiles at (5, 10) and (6, 11), the candidates are (6, 10), which raises a
            // wall if (6, 12) is solid, and (5, 11).
            if (a && d && !b && !cc) {
                if (TileLikeAt(*this, c + 1, r) || TileLikeAt(*this, c, r + 1)) continue;
                // Over the lower block (b) or under the upper one (cc).
                const bool even = Bit() == 0;
                fill(even, c + 1, r, raisesAWall(c + 1, r) || cutsAWay(c + 1, r, 1, -1), c, r + 1,
                     cutsAWay(c, r + 1, -1, 1));
            } else if (!a && b && cc && !d) {
                if (TileLikeAt(*this, c, r) || TileLikeAt(*this, c + 1, r + 1)) continue;
                // Over the lower block (a) or under the upper one (d).
                const bool even = Bit() == 0;
                fill(even, c, r, raisesAWall(c, r) || cutsAWay(c, r, -1, -1), c + 1, r + 1,
                     cutsAWay(c + 1, r + 1, 1, 1));
            }
        }
    }
}

// Builds two-cell traps either out of a solid block, which becomes the base, or in an empty cell
// above good ground; the top goes in the row above the base. The placement tests come before the
// trap roll, so cells they rule out use no draw. On restless levels a cell that loses the trap
// roll gets a second one, 1 in 8, for a grave.
void Level::PlaceTikiTraps(int columns, int rows) {
    const int32_t n = levelctx::LevelNumber();
    int32_t chance = 10;
    if (n == 7 || n == 14 || n == 17 || n == 18) chance = 8;
    if (n == 8 || n == 15 || n == 19) chance = 5;
    const bool gold = levelctx::CityOfGold();
    const bool dark = G().darkLevel != 0;
    const bool restless = G().restlessDead != 0;

    auto makeBase = [&](Entity& base) {
        base.type = TYPE_TIKITRAP;
        if (gold) {
            SetTexture(base, kCityOfGoldTexture);
            base.SetFrame(61);
            base.reflective = 1;
        } else {
            SetTexture(base, kTikiTexture);
            base.SetFrame(63);
        }
        // A trap no longer counts as terrain: goodGround refuses it under another trap, and the
        // arrow trap and back wall passes skip it if they run later.
        base.isTerrain = 0;
    };
    auto makeTop = [&](int c, int r) {
        Entity* top = PutTile(*this, c, r, TYPE_TIKITRAP);
        if (top && gold) {
            SetTexture(*top, kCityOfGoldTexture);
            top->SetFrame(53);
            top->reflective = 1;
        }
    };
    auto isDoor = [&](int c, int r) { return IsType(TileAt(*this, c, r), TYPE_ENTRANCE); };
    auto twoAboveClear = [&](int c, int r) {
        return !TileAt(*this, c - 1, r - 2) && !TileAt(*this, c, r - 2) && !TileAt(*this, c + 1, r - 2);
    };
    auto goodGround = [&](const Entity* below) {
        return below && below->isTerrain && below->isSolid && !IsLiquidTile(below);
    };
    // A trap two cells tall in row r (base) and r - 1 (top) is jumped over
    // from a side whose floor is no lower than its own: beside a drop it
    // would make a wall of three that no jump clears and seal the way.
    // Nor under a ceiling beside it: a player jumps over it only where the
    // two cells over the floor beside it are open, and steps onto it from a
    // ledge only where the cell over the ledge is.
    auto jumpedOverFromBothSides = [&](int c, int r) {
        auto solid = [&](int cc, int rr) { return IsSolidTile(TileAt(*this, cc, rr)); };
        for (int side : {-1, 1}) {
            const int s = c + side;
            // For a base in row 10 this looks at rows 8 to 11 of each neighbouring column. Open at
            // 10 and 11 is a drop; open at 10 over a floor needs 8 and 9 open too; solid at 10
            // with 9 open needs 8 open. A side solid at both 9 and 10 is a wall and passes.
            if (!solid(s, r) && !solid(s, r + 1)) return false;
            if (!solid(s, r) && (solid(s, r - 1) || solid(s, r - 2))) return false;
            if (solid(s, r) && !solid(s, r - 1) && solid(s, r - 2)) return false;
        }
        return true;
    };

    // A room may have stood a monster (a city of gold's mummy, Vlad) in the
    // cells a trap fills: the trap's two tiles would crush it in the first
    // step, before any player came. It is set on the trap's top instead, where
    // it has room; the traps themselves fall as they always do.
    auto liftOffTrap = [&](int c, int r) {
        const EntityList* list = G().entityList;
        if (!list) return;
        // The two trap cells span two units of height: a base centred at y 50 gives 49.5 to 51.5.
        const float x = CellX(c), bottom = CellY(r) - 0.5f, top = CellY(r - 1) + 0.5f;
        for (int32_t i = 0; i < list->count; ++i) {
            Entity* e = list->entities[i];
            if (!e || e->kind != KIND_MONSTER || e->pendingRemoval) continue;
            if (std::fabs(e->x - x) >= 0.5f + e->hitboxHalfWidth || e->y - e->hitboxDown >= top ||
                e->y + e->hitboxUp <= bottom)
                continue;
            const float y = top + e->hitboxDown + 0.01f;
            bool room = true;
            // Tests nine points spread over the hitbox at its new height. One solid point leaves
            // the monster where it was.
            for (float ox : {-e->hitboxHalfWidth, 0.0f, e->hitboxHalfWidth})
                for (float oy : {-e->hitboxDown, 0.0f, e->hitboxUp})
                    room = room && !IsSolidAt(e->x + ox, y + oy, false);
            if (room) e->y = y;
        }
    };

    for (int r = 1; r <= rows - 2; ++r) {
        for (int c = 1; c <= columns - 2; ++c) {
            if (IsShopCell(c, r) || InEntranceRoomExact(c, r)) continue;
            // Leaves out the room kinds from ROOM_HIVE upward, so the order of those values
            // matters here.
            if (roomKinds[RoomIndexAt(CellX(c), CellY(r))] >= ROOM_HIVE) continue;
            Entity* t = TileAt(*this, c, r);
            Entity* above = TileAt(*this, c, r - 1);
            Entity* aboveLeft = TileAt(*this, c - 1, r - 1);
            Entity* aboveRight = TileAt(*this, c + 1, r - 1);
            Entity* below = TileAt(*this, c, r + 1);
            if (above || (aboveLeft && aboveRight) || !twoAboveClear(c, r)) continue;
            if (isDoor(c - 1, r - 1) || isDoor(c + 1, r - 1)) continue;
            if (!jumpedOverFromBothSides(c, r)) continue;
            // Here the block itself becomes the base and the top fills the empty cell over it, so
            // the ground is the tile under the block.
            if (t) {
                if (!t->isSolid || t->keepPlain ||
                    TypeIn(t,
                           {TYPE_TREE_TRUNK, TYPE_WATER, TYPE_ALTAR, TYPE_LAVA, TYPE_HIVE_BLOCK, TYPE_ACID}))
                    continue;
                if (!goodGround(below)) continue;
                if (TileLikeAt(*this, c, r) || TileLikeAt(*this, c, r - 1) || TileLikeAt(*this, c, r + 1))
                    continue;
                if (OneIn(chance)) {
                    makeBase(*t);
                    if (EntityFloor* floor = Floor(t)) floor->DestroyDecorations();
                    makeTop(c, r - 1);
                    liftOffTrap(c, r);
                    if (dark) TorchFlames(t->x, t->y + 0.8f);
                } else if (restless && OneIn(8) &&
                           !TypeIn(t, {TYPE_BLOCK_TEMPLE, TYPE_HIVE_BLOCK, TYPE_FLOOR_86})) {
                    // This grave stands on the block, hence the row above; in the other branch it
                    // stands on the ground and takes the empty cell itself.
                    PutTile(*this, c, r - 1, TYPE_GRAVE);
                }
            } else {
                if (isDoor(c - 1, r) || isDoor(c + 1, r)) continue;
                if (!below || below->keepPlain || !goodGround(below)) continue;
                if (TileLikeAt(*this, c, r) || TileLikeAt(*this, c, r - 1) || TileLikeAt(*this, c, r + 1))
                    continue;
                if (OneIn(chance)) {
                    if (Entity* base = PutTile(*this, c, r, TYPE_TIKITRAP)) makeBase(*base);
                    makeTop(c, r - 1);
                    liftOffTrap(c, r);
                    // Measured from the ground tile, one unit lower than the base, so 1.8 here
                    // matches the 0.8 of the other branch.
                    if (dark) TorchFlames(below->x, below->y + 1.8f);
                } else if (restless && OneIn(8) &&
                           !TypeIn(below, {TYPE_BLOCK_TEMPLE, TYPE_HIVE_BLOCK, TYPE_FLOOR_86})) {
                    PutTile(*this, c, r, TYPE_GRAVE);
                }
            }
        }
    }
}

// Turns terrain blocks in place into traps that have terrain at their back and an open side in
// front. The roll comes before the tests of the firing side, so a block that wins it may still be
// left alone.
void Level::PlaceArrowTraps() {
    const int32_t n = levelctx::LevelNumber();
    // Odds are 1 in 35, or 1 in 25 in the temple; a late level makes them 25 or 15.
    int32_t chance = levelctx::InTemple() ? 25 : 35;
    if (IsLateLevelOfArea()) chance -= 10;
    const bool gold = levelctx::CityOfGold();
    const bool dark = G().darkLevel != 0;
    (void)n;

    // Scans the line of fire from the cell next to the trap; false when the
    // entrance door lies on it, which ends the whole pass.
    auto lineClearOfEntrance = [&](int c, int r, int step) {
        // Follows the shot to the first solid tile, tile-like thing or grid edge; a door beyond
        // that does not count.
        for (int cc = c; cc >= 0 && cc < kGridColumns; cc += step) {
            const Entity* tile = TileAt(*this, cc, r);
            if (IsType(tile, TYPE_ENTRANCE)) return false;
            if (tile && tile->isSolid) break;
            if (TileLikeAt(*this, cc, r)) break;
        }
        return true;
    };

    for (int r = 1; r <= 35; ++r) {
        for (int c = 1; c <= 43; ++c) {
            Entity* t = TileAt(*this, c, r);
            if (!t || IsShopCell(c, r) || t->type == TYPE_LADDER || !t->isTerrain || t->keepPlain) continue;
            const EntityFloor* floor = Floor(t);
            if (floor && floor->isShopProperty) continue;
            if (!OneIn(chance)) continue;
            const Entity* right = TileAt(*this, c + 1, r);
            // Terrain on the right makes the trap face left. Otherwise it faces right and needs
            // terrain on its left, so a block with neither is skipped.
            const bool facesLeft = right && right->isTerrain;
            const int step = facesLeft ? -1 : 1;
            if (!facesLeft) {
                const Entity* left = TileAt(*this, c - 1, r);
                if (!left || !left->isTerrain) continue;
            }
            const Entity* next = TileAt(*this, c + step, r);
            if (IsType(next, TYPE_LAVA) || IsSolidTile(next)) continue;
            if (IsSolidTile(TileAt(*this, c + 2 * step, r))) continue;
            if (TileLikeAt(*this, c + step, r) || TileLikeAt(*this, c + 2 * step, r)) continue;
            if (!lineClearOfEntrance(c + step, r, step)) return;
            if (gold) {
                SetTexture(*t, kCityOfGoldTexture);
                t->reflective = 1;
            } else {
                SetTexture(*t, kArrowTrapTexture);
            }
            t->type = TYPE_ARROWTRAP;
            t->SetFrame(1);
            // Without isTerrain this trap cannot serve as the back of a neighbouring one later in
            // the scan, nor as ground for passes that require terrain.
            t->isTerrain = 0;
            t->facingLeft = facesLeft ? 1 : 0;
            if (dark) Add(t->x + (facesLeft ? 0.2f : -0.2f), t->y + 0.3f, TYPE_TORCH_FIRE);
        }
    }
}

// Adds crush traps as world entities in empty cells over solid terrain; the grid cell itself stays
// empty. The view of the entrance and the way past are tested after the roll, so a won roll can
// still place nothing.
void Level::PlaceCrushTraps() {
    const int32_t chance = IsLateLevelOfArea() ? 35 : 40;
    // Looks along a line from the cell; true when the entrance is the first
    // thing met before a solid tile.
    auto seesEntrance = [&](int c, int r, int dc, int dr) {
        for (int cc = c + dc, rr = r + dr; InGrid(cc, rr); cc += dc, rr += dr) {
            const Entity* tile = TileAt(*this, cc, rr);
            if (IsType(tile, TYPE_ENTRANCE)) return true;
            if (tile && tile->isSolid) return false;
        }
        return false;
    };
    // A sleeping crush trap is a block on the floor that a player gets past
    // over its top: it never stands in a gap one cell high, nor where a way
    // beside it would climb onto it from under a ceiling or out of a drop,
    // which would seal that way.
    auto blocks = [&](int c, int r) { return IsSolidTile(TileAt(*this, c, r)) || TileLikeAt(*this, c, r); };
    // Each side must be either closed at the trap's height, so that nobody comes from there, or
    // open with an open cell above and a floor below. For a trap in row 10, an open (c + 1, 10)
    // needs (c + 1, 9) open and (c + 1, 11) blocked.
    auto passedOver = [&](int c, int r) {
        if (blocks(c, r - 1)) return false;
        for (int side : {-1, 1}) {
            if (blocks(c + side, r)) continue;
            if (blocks(c + side, r - 1) || !blocks(c + side, r + 1)) return false;
        }
        return true;
    };
    for (int r = 1; r <= 34; ++r) {
        for (int c = 1; c <= 43; ++c) {
            if (TileAt(*this, c, r) || IsShopCell(c, r) || InEntranceRoomExact(c, r)) continue;
            if (roomKinds[RoomIndexAt(CellX(c), CellY(r))] >= ROOM_HIVE) continue;
            if (TileLikeAt(*this, c, r)) continue;
            const Entity* below = TileAt(*this, c, r + 1);
            if (!below || below->keepPlain || !below->isTerrain || !below->isSolid || IsLiquidTile(below))
                continue;
            if (!OneIn(chance)) continue;
            if (seesEntrance(c, r, -1, 0) || seesEntrance(c, r, 1, 0) || seesEntrance(c, r, 0, -1) ||
                seesEntrance(c, r, 0, 1))
                continue;
            if (!passedOver(c, r)) continue;
            Add(CellX(c), CellY(r), TYPE_CRUSHTRAP);
        }
    }
}

// Swaps solid grid blocks for loose entities at the same spot. The filters look at all four
// neighbours because the tile goes away: whatever stands on it, liquid held back by it and the
// ground that must carry the loose block all matter.
void Level::PlacePushBlocks() {
    const bool temple = levelctx::InTemple();
    const int32_t chance = temple ? 24 : 32;
    const int32_t n = levelctx::LevelNumber();
    for (int r = 1; r <= 34; ++r) {
        for (int c = 1; c <= 43; ++c) {
            Entity* t = TileAt(*this, c, r);
            if (!t || IsShopCell(c, r) || InEntranceRoomExact(c, r) || t->keepPlain || !t->isSolid) continue;
            if (TypeIn(t, {TYPE_TIKITRAP, TYPE_TREE_TRUNK, TYPE_WATER, TYPE_ALTAR, TYPE_LAVA})) continue;
            if (temple && t->type == TYPE_BLOCK_JUNGLE) continue;
            const Entity* left = TileAt(*this, c - 1, r);
            const Entity* right = TileAt(*this, c + 1, r);
            const Entity* above = TileAt(*this, c, r - 1);
            const Entity* below = TileAt(*this, c, r + 1);
            if (ArrowTrapFacing(left, false) || ArrowTrapFacing(right, true)) continue;
            if (TypeIn(above, {TYPE_SPIKES, TYPE_EXIT, TYPE_TIKITRAP, TYPE_TREE_TRUNK, TYPE_WATER, TYPE_ALTAR,
                               TYPE_LAVA}))
                continue;
            if (!below || !below->isTerrain || !below->isSolid) continue;
            if (IsWaterOrLava(left) || IsWaterOrLava(right) || IsWaterOrLava(below)) continue;
            if (!OneIn(chance)) continue;
            // Only level 1 makes the second draw. Outside the temple, a block there that passed
            // the filters becomes a keg at 1 in 32 times 1 in 16, or 1 in 512.
            const int32_t type = (n == 1 && OneIn(16)) ? TYPE_POWDERKEG : TYPE_PUSH_BLOCK;
            // The entity takes its position from the tile, so it is made first; t must not be used
            // after DestroyTile.
            Add(t->x, t->y, type);
            DestroyTile(t);
        }
    }
}

// Uses the neighbour filters of PlacePushBlocks, except that an exit above is allowed, and puts a
// push block with chain and ball in the tile's place. The area around the entrance is kept free by
// room and by distance.
void Level::PlaceChainBalls() {
    const int32_t chance = levelctx::LevelNumber() == 19 ? 24 : 32;
    for (int r = 1; r <= 35; ++r) {
        for (int c = 1; c <= 43; ++c) {
            Entity* t = TileAt(*this, c, r);
            if (!t || IsShopCell(c, r) || InEntranceRoomCoarse(c, r)) continue;
            const int32_t kind = roomKinds[RoomIndexAt(CellX(c), CellY(r))];
            if (kind >= ROOM_VLAD_TOP && kind <= ROOM_VLAD_BOTTOM) continue;
            if (t->keepPlain || !t->isSolid) continue;
            if (TypeIn(t, {TYPE_TIKITRAP, TYPE_TREE_TRUNK, TYPE_WATER, TYPE_ALTAR, TYPE_LAVA})) continue;
            // Covers blocks lower than the entrance: with the entrance at (20, 80), a block at
            // (24, 77) is 4 across and 3 down and is skipped, while one at y 80 or higher passes
            // this test.
            const float dy = entranceY - t->y;
            if (std::fabs(t->x - entranceX) < 6.0f && dy > 0.0f && dy < 6.0f) continue;
            const Entity* left = TileAt(*this, c - 1, r);
            const Entity* right = TileAt(*this, c + 1, r);
            const Entity* above = TileAt(*this, c, r - 1);
            const Entity* below = TileAt(*this, c, r + 1);
            if (ArrowTrapFacing(left, false) || ArrowTrapFacing(right, true)) continue;
            if (TypeIn(above,
                       {TYPE_SPIKES, TYPE_TIKITRAP, TYPE_TREE_TRUNK, TYPE_WATER, TYPE_ALTAR, TYPE_LAVA}))
                continue;
            if (!below || !below->isTerrain || !below->isSolid) continue;
            if (IsWaterOrLava(left) || IsWaterOrLava(right) || IsWaterOrLava(below)) continue;
            if (!OneIn(chance)) continue;
            MakeSpikeBallOnChain(t->x, t->y);
            DestroyTile(t);
        }
    }
}

// Lengthens marked ladders downward, leaving one empty cell over the floor. From row 10 with a
// floor at row 15, pieces go into rows 11, 12 and 13, since each needs the cell two rows below the
// current bottom to be empty; row 14 stays open. The last piece, or the ladder itself if nothing
// was added, gets frame 1.
void Level::ExtendLadders() {
    for (int index = 0; index < kGridCells; ++index) {
        EntityFloor* ladder = Floor(tiles[index]);
        if (!ladder || ladder->type != TYPE_LADDER || ladder->timer != kLadderExtendMark) continue;
        const int column = index % kGridColumns;
        int row = index / kGridColumns;
        Entity* bottom = ladder;
        // TileAt gives null off the grid as well as for an empty cell, so InGrid must tell the two
        // apart.
        if (!TileAt(*this, column, row + 1) && InGrid(column, row + 1)) {
            const float y0 = ladder->y;
            int k = 1;
            // The grid's last rows stop the growth: a cell off the grid is never "empty".
            while (InGrid(column, row + 2) && !TileAt(*this, column, row + 2)) {
                // k runs 3, 5, 7: after the first piece the probes look 3 and 6 units under the
                // marked ladder, after the second 5 and 10. A hit ends the growth with the piece
                // just placed.
                k += 2;
                Entity* piece = PutTile(*this, column, row + 1, TYPE_LADDER);
                if (!piece) break;
                bottom = piece;
                ++row;
                const float x = ladder->x;
                if (FindTileLikeAt(x, y0 - static_cast<float>(k)) ||
                    FindTileLikeAt(x, y0 - 2.0f * static_cast<float>(k)))
                    break;
                if (TileAt(*this, column, row + 1)) break;
            }
        }
        bottom->SetFrame(1);
    }
}

// Works in three stages whose order matters. Solid terrain tiles get their back walls first; then,
// outside the temple and mothership, random extra walls grow beside solid tiles; last, frames are
// picked from the finished layout, because a wall's frame depends on which neighbours have one.
void Level::BuildBackWalls() {
    const bool mothership = levelctx::Mothership();
    const bool worm = levelctx::WormLevel();
    const bool temple = levelctx::InTemple();
    auto makeBack = [&](int index, float x, float y, int32_t type, int32_t frame, float size,
                        float depth) -> Entity* {
        // One wall per cell: an existing one is returned unchanged, so the first call wins.
        if (backTiles[index]) return backTiles[index];
        Entity* back = gGame->CreateEntity(x, y, type, false);
        if (!back) return nullptr;
        if (frame >= 0) back->SetFrame(frame);
        back->width = back->height = size;
        if (depth >= 0.0f) back->depth = back->baseDepth = depth;
        back->listIndex = index;
        backTiles[index] = back;
        return back;
    };

    for (int index = 0; index < kGridCells; ++index) {
        const Entity* t = tiles[index];
        if (!t || !t->isSolid || !t->isTerrain) continue;
        // This test comes first, so mothership tiles up to y 68 take this wall whatever their
        // type, and the later branches get those above.
        if (mothership && t->y <= 68.0f) {
            makeBack(index, t->x, t->y, TYPE_BACKWALL, 47, 1.0f, -1.0f);
        } else if (t->type == TYPE_MOTHERSHIP_BLOCK && !mothership) {
            // Goes into the decoration list, not backTiles, so the frame stage does not count it
            // as a neighbour.
            TryAddDecorationDefaultDepth(1, t->x, t->y, 1.0f, 1.0f, TYPE_BACKWALL, 47, true);
        } else if (t->type == TYPE_FLOOR_86) {
            makeBack(index, t->x, t->y, TYPE_BACKWALL_TILE, 62, 1.0f, 29.0f);
        } else if (temple) {
            makeBack(index, t->x, t->y, TYPE_BACKWALL_TILE, 60, 1.0f, -1.0f);
        } else if (mothership) {
            makeBack(index, t->x, t->y, TYPE_BACKWALL_TILE, 61, 1.0f, -1.0f);
        } else if (worm) {
            makeBack(index, t->x, t->y, TYPE_BACKWALL_TILE, 50, 1.2f, -1.0f);
        } else {
            makeBack(index, t->x, t->y, TYPE_BACKWALL_TILE, -1, 1.2f, -1.0f);
        }
    }

    if (!temple && !mothership) {
        const int lastRow = worm ? 100 : 36;
        for (int r = 1; r <= lastRow; ++r) {
            for (int c = 1; c <= 44; ++c) {
                int h = 0;
                const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& side : sides) {
                    const int cc = c + side[0], rr = r + side[1];
                    const Entity* n = TileAt(*this, cc, rr);
                    // Counts neighbours in the tile grid, not in backTiles, so walls added by this
                    // loop do not breed further ones.
                    if (n && n->type != TYPE_FLOOR_86 && n->type != TYPE_MOTHERSHIP_BLOCK &&
                        IsSolidAt(CellX(cc), CellY(rr), true))
                        ++h;
                }
                // Draws 0 to 20 for each cell, even one that already has a wall. The product must
                // reach 20: one solid neighbour needs a roll of 20, two need 10 or more, three 7,
                // four 5; with none it cannot happen.
                const int32_t roll = static_cast<int32_t>(Draw(21));
                const int index = CellOf(c, r);
                if (h * roll >= 20 && !backTiles[index])
                    makeBack(index, CellX(c), CellY(r), TYPE_BACKWALL_TILE, -1, 1.2f, -1.0f);
            }
        }
    }

    int32_t base = 0;
    if (worm)
        base = 40;
    else if (levelctx::InJungle())
        base = 4;
    else if (levelctx::InIceCaves())
        base = 24;
    else if (levelctx::InHell())
        base = 28;
    auto present = [&](int c, int r) { return InGrid(c, r) && backTiles[CellOf(c, r)] != nullptr; };
    for (int index = 0; index < kGridCells; ++index) {
        Entity* back = backTiles[index];
        if (!back) continue;
        if (back->frame == levelctx::AtlasCell(back, 62)) continue;
        if (IsType(tiles[index], TYPE_MOTHERSHIP_BLOCK)) continue;
        const int c = index % kGridColumns, r = index / kGridColumns;
        const bool left = present(c - 1, r), right = present(c + 1, r);
        const bool up = present(c, r - 1), down = present(c, r + 1);
        const int count = left + right + up + down;
        int32_t offset = -1;
        bool single = false;
        if (count == 1) {
            single = true;
            offset = down ? 0 : up ? 1 : right ? 2 : 3;
        } else if (count == 2 && right && down) {
            // The corner frames need two neighbours at a right angle; in the jungle, right and
            // down give 4 + 8 = 12. Two opposite neighbours, none, three or four end in a random
            // plain frame.
            offset = 8;
        } else if (count == 2 && left && down) {
            offset = 9;
        } else if (count == 2 && right && up) {
            offset = 16;
        } else if (count == 2 && left && up) {
            offset = 17;
        } else {
            constexpr int32_t kPlain[4] = {10, 11, 18, 19};
            offset = kPlain[NextRandom() & 3u];
        }
        int32_t frame = base + offset;
        // End pieces in the worm have their own set: a wall joined only upward gets 52 + 1 = 53,
        // not 41.
        if (worm && single) frame = 52 + offset;
        back->SetFrame(frame);
    }
}

void Level::SpawnArenaDrop() {
    // Sized for the scan below: 16 columns, 2 to 17, times 8 rows, 2 to 9. Widening either loop
    // means enlarging the array.
    int candidates[16 * 8];
    int count = 0;
    for (int r = 2; r <= 9; ++r)
        for (int c = 2; c <= 17; ++c)
            if (!TileAt(*this, c, r) && IsSolidTile(TileAt(*this, c, r + 1)))
                candidates[count++] = CellOf(c, r);
    if (count == 0) return;
    const int pick = count >= 2 ? candidates[Draw(count)] : candidates[0];
    const int c = pick % kGridColumns, r = pick / kGridColumns;
    auto* crate = dynamic_cast<EntityActive*>(SpawnAtTileWithOverlap(true, TYPE_CRATE, c, r));
    if (!crate) return;
    SpawnTeleportFlash(crate);
    float x = crate->x;
    // Moves only the sound off the camera's exact x; the crate stays put.
    if (gCamera && x == gCamera->x) x += 0.01f;
    levelctx::PlaySoundAt("teleport.wav", x, crate->y);
    crate->value = 1;
}

// A coffinCharacter of -1 means none, and an earlier choice or a second joined player ends the
// call. Special levels offer one fixed character if it is still locked. Ordinary levels below 16
// roll for a candidate when the number already unlocked fits the area: none in the mines, one in
// the jungle, two in the ice caves, three in the temple.
void Level::ChooseCoffinCharacter() {
    if (!gGame || !gGame->textureManager) return;
    TextureManager& textures = *gGame->textureManager;
    if (textures.coffinCharacter != -1 || gGame->joinedPlayers > 1) return;
    const Game& g = *gGame;
    const int32_t n = g.levelNumber;
    int32_t special = -1;
    // The first match wins, so the order of this chain settles a level with several flags set.
    if (g.hauntedCastle)
        special = 9;
    else if (g.wormLevel)
        special = 5;
    else if (g.spiderLair)
        special = 13;
    else if (g.lakeLevel)
        special = 15;
    else if (g.jungleHutVariant)
        special = 16;
    else if (g.yetiCave)
        special = 12;
    else if (g.mothership)
        special = 18;
    else if (levelctx::CityOfGold())
        special = 19;
    else if (n == 16)
        special = 14;
    if (special >= 0) {
        textures.coffinCharacter = Unlocked(special) ? -1 : special;
        return;
    }
    if (n >= 16) return;
    int unlocked = 0;
    for (int32_t character : kCandidateCharacters) unlocked += Unlocked(character) ? 1 : 0;
    int32_t d = 0;
    if (unlocked == 3 && levelctx::InTemple())
        d = 300;
    else if (unlocked == 2 && levelctx::InIceCaves())
        d = 200;
    else if (unlocked == 1 && levelctx::InJungle())
        d = 100;
    else if (unlocked == 0 && levelctx::InMines())
        d = 50;
    if (d == 0) return;
    // A damaged play count never widens the roll past its range.
    const int lo = std::clamp(g.saveData.plays, 0, d - 8);
    // The coffin appears only if the roll hits d itself. More plays raise lo and shorten the
    // range: in the mines, where d is 50, 10 plays give 10 to 50, and 42 or more give 42 to 50.
    if (RandomInt(d, lo) != d) return;
    const uint32_t s = NextRandom() & 3u;
    for (uint32_t i = 0; i < 3; ++i) {
        const int32_t character = kCandidateCharacters[(s + i) & 3u];
        if (!Unlocked(character)) {
            textures.coffinCharacter = character;
            return;
        }
    }
}
